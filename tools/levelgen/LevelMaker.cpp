/*
 * Builds one level record and its property list from the schedule's curve, its specials and any
 * fixed header values. The work runs in one direction: pick the specials, settle the colours,
 * build and colour the shape, place the specials family by family, then copy the draft out and
 * derive the header from what the board really holds. A single generator, seeded from schedule,
 * record and draw, feeds the steps, so adding, removing or moving a random call changes what
 * follows it in the level.
 */
#include "LevelMaker.h"

#include "board/LevelRules.h"
#include "board/LevelValidator.h"
#include "Draft.h"

#include <algorithm>
#include <cstring>

namespace levelgen {
namespace {

enum class Family { Random, Group, Chain, Object, LeafPlant, SubType, Cannon };

struct KindInfo {
    const char* name;
    Family family;
    Zone zone;
};

// The names are what the schedule's specials are matched against; a special without a row here
// makes makeLevel fail. The values to place come from the plan, while the row decides the placing
// function and, for objects and sub-types, the zone.
constexpr KindInfo kKinds[] = {
    {"random", Family::Random, Zone::Any},        {"random2", Family::Random, Zone::Any},
    {"random3", Family::Random, Zone::Any},       {"group", Family::Group, Zone::Any},
    {"group2", Family::Group, Zone::Any},         {"group3", Family::Group, Zone::Any},
    {"chain", Family::Chain, Zone::Any},          {"diagchain", Family::Chain, Zone::Any},
    {"dirchain", Family::Chain, Zone::Any},       {"stone", Family::Object, Zone::Any},
    {"spikerock", Family::Object, Zone::Any},     {"jewel", Family::Object, Zone::Any},
    {"death", Family::Object, Zone::Middle},      {"dark", Family::Object, Zone::Middle},
    {"cloud", Family::Object, Zone::Lower},       {"fire", Family::Object, Zone::Lower},
    {"water", Family::Object, Zone::Lower},       {"vine", Family::Object, Zone::Lower},
    {"sun", Family::Object, Zone::Lower},         {"question", Family::Object, Zone::Middle},
    {"spikes", Family::Object, Zone::Any},        {"countdown", Family::Object, Zone::Bottom},
    {"countdown2", Family::Object, Zone::Bottom},
    {"smallsmoke", Family::Object, Zone::Middle}, {"largesmoke", Family::Object, Zone::Middle},
    {"leafplant", Family::LeafPlant, Zone::Bottom}, {"badboon", Family::SubType, Zone::Any},
    {"moves", Family::SubType, Zone::Any},        {"charge", Family::SubType, Zone::Any},
    {"mask", Family::SubType, Zone::Any},         {"rock", Family::SubType, Zone::Any},
    {"shell", Family::SubType, Zone::Any},        {"dice", Family::SubType, Zone::Any},
    {"skylantern", Family::SubType, Zone::Lower}, {"leaf", Family::SubType, Zone::Lower},
    {"inert", Family::SubType, Zone::Any},        {"cannon", Family::Cannon, Zone::Bottom},
};

const KindInfo* kindOf(const std::string& name) {
    for (const KindInfo& k : kKinds)
        if (name == k.name) return &k;
    return nullptr;
}

struct Active {
    const SpecialPlan* plan;
    const KindInfo* kind;
    int count;
};

bool has(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// Gives 0 for a colour that is not listed, the same as for the first slot, so the caller has to
// know the colour is listed.
int fillSlot(int colour) {
    for (int i = 0; i < 4; ++i)
        if (levels::kFillColours[i] == colour) return i;
    return 0;
}

// The answer depends on d.colours, which makeLevel replaces with the board's own list before it
// sets the lantern fills.
bool charged(const Draft& d, int colour) {
    return levels::isLanternColour(colour) && has(d.colours, colour) && d.level >= levels::lanternFirstLevel(colour);
}

// For values from zero up: 2745 with step 50 becomes 2794 / 50 = 55, so 2750.
int roundUp(long long v, int step) { return static_cast<int>((v + step - 1) / step * step); }

// Draws colours weighted by how often they occur in the lowest four rows. The starting weight of 1
// keeps a colour missing there possible. With counts 5, 2 and 0 the weights are 6, 3 and 1; a draw
// of 7 out of 10 passes the first, leaves 1 and lands on the second colour. d.colours must not be
// empty.
std::vector<int> drawOrder(const Draft& d, int length, Rng& rng) {
    const int low = d.lowestRow();
    std::vector<int> weights;
    int total = 0;
    for (int colour : d.colours) {
        int w = 1;
        for (int r = std::max(0, low - 3); r <= low; ++r)
            for (int c = 0; c < Draft::C; ++c) w += d.l1[r][c] == colour;
        weights.push_back(w);
        total += w;
    }
    std::vector<int> order;
    for (int i = 0; i < length; ++i) {
        int x = rng.below(total);
        std::size_t k = 0;
        while (x >= weights[k]) x -= weights[k++];
        order.push_back(d.colours[k]);
    }
    return order;
}

}  // namespace

bool makeLevel(const Schedule& schedule, int record, int draw, LevelBoardData& out, LevelProperties& props,
               std::string& error) {
    const int level = levels::levelIndexOfRecord(record);
    const bool test = record >= LevelBoardTable::kTestBase;
    // The draw number enters the seed, so a rejected record gets a new seed next time, while the
    // same three inputs repeat the same level.
    Rng rng(schedule.seed * 1000003ull + static_cast<std::uint64_t>(record) * 7919ull +
            static_cast<std::uint64_t>(draw) * 0x9E3779B97F4A7C15ull);
    const CurvePoint p = schedule.at(level);
    const HeaderFix* fix = schedule.fix(record);
    auto fixed = [](const HeaderFix* f, int HeaderFix::*field) { return f && f->*field != HeaderFix::kFree; };

    // Which specials this level holds; an introduction holds its new kind alone.
    std::vector<Active> active;
    const SpecialPlan* intro = nullptr;
    for (const SpecialPlan& plan : schedule.specials) {
        const KindInfo* kind = kindOf(plan.name);
        if (!kind) {
            error = "unknown special \"" + plan.name + "\"";
            return false;
        }
        if (test) continue;
        // The dice are rolled only when the level lies after the first one, within until, and
        // chance is above zero; otherwise no random number is used up.
        const bool byChance = level > plan.first && level <= plan.until && plan.chance > 0 && rng.chance(plan.chance);
        if (plan.first == level) intro = &plan;
        if (Schedule::scheduled(plan, level) || byChance)
            active.push_back({&plan, kind, Schedule::countAt(plan, level)});
    }
    if (intro) {
        std::erase_if(active, [&](const Active& a) { return a.plan != intro; });
        for (Active& a : active) a.count += 1;
    }
    const levels::GiftBagLevel* gift = test ? nullptr : levels::giftBagLevel(level);
    unsigned cannons = 0;
    if (!test) {
        const unsigned off = levels::cannonTypesOff(level);
        const bool plannedCannon = std::any_of(active.begin(), active.end(), [](const Active& a) {
            return a.kind->family == Family::Cannon;
        });
        // Level 360 takes all six type bits. Elsewhere the bits in off are kept and an even chance
        // adds a random one, which may already be set: off 0x05 with bit 3 gives 0x0D.
        if (level == 360) cannons = 0x3F;
        else if (off) cannons = off | (off != 0x3F && rng.chance(50) ? 1u << rng.below(6) : 0u);
        else if (plannedCannon) cannons = 1u << rng.below(6) | (rng.chance(40) ? 1u << rng.below(6) : 0u);
        if (cannons && !off) cannons &= ~levels::cannonTypesOff(level);
    }

    // Colours: the count from the curve, with an easier level now and then.
    int colourCount = p.colours;
    if (level >= 30 && colourCount > 3 && rng.chance(15)) --colourCount;
    std::vector<int> required;
    for (int c = 1; c <= 4; ++c)
        if (levels::lanternTutorialColours(level) & (1u << c) && !test) required.push_back(c);
    if (gift)
        for (int c = 1; c <= 4; ++c)
            if (gift->fixedChargeColours & (1u << c)) required.push_back(c);
    if (cannons && level == 360) required.insert(required.end(), {1, 2, 3, 4});
    if (fixed(fix, &HeaderFix::ready)) required.push_back(fix->ready + 1);
    if (fixed(fix, &HeaderFix::wait)) required.push_back(fix->wait + 1);
    colourCount = std::max<int>(colourCount, static_cast<int>(std::min<std::size_t>(required.size(), 6)));
    bool sharing = false;
    for (const Active& a : active)
        if (a.kind->family == Family::Group)
            for (int v : a.plan->values) sharing = sharing || levels::groupPlaceholderShares(level, v);
    bool prefix = false;
    if (sharing) {
        // With sharing groups the colours are the leading entries of boardRandomColors, and
        // chooseColours then ignores the required list. So each required colour must already lie
        // in that prefix; if one does not, the groups are given up instead of the colour.
        prefix = std::all_of(required.begin(), required.end(), [&](int c) {
            return std::find(boardRandomColors, boardRandomColors + colourCount, c) != boardRandomColors + colourCount;
        });
        if (!prefix) std::erase_if(active, [](const Active& a) { return a.kind->family == Family::Group; });
    }

    Draft d;
    d.level = level;
    d.record = record;
    d.parity = fixed(fix, &HeaderFix::parity) ? fix->parity != 0 : rng.chance(50);
    chooseColours(d, colourCount, required, prefix, rng);

    int rows = level < 10 ? p.rows + rng.range(-1, 1) : p.rows * rng.range(80, 125) / 100;
    if (level >= 100 && rng.chance(8)) rows = rows * 3 / 2;
    buildShape(d, rows, rng);
    colourCells(d, p.cohesion, p.patch, rng);

    auto run = [&](Family family) {
        for (const Active& a : active)
            if (a.kind->family == family) {
                switch (family) {
                    case Family::Random: placeRandomPlaceholders(d, a.plan->values, a.count, rng); break;
                    case Family::Group: placeGroups(d, a.plan->values, a.count, rng); break;
                    case Family::Chain: placeChains(d, a.plan->values, a.count, rng); break;
                    case Family::Object: placeObjects(d, a.plan->values, a.count, a.kind->zone, rng); break;
                    case Family::LeafPlant: placeLeafPlants(d, a.count, rng); break;
                    case Family::SubType: {
                        const bool lanternCharge = a.plan->name == "charge";
                        placeSubTypes(d, a.plan->values, a.count, a.kind->zone, rng, [&](int r, int c) {
                            return !lanternCharge || charged(d, d.l1[r][c]);
                        });
                        break;
                    }
                    case Family::Cannon: break;
                }
            }
    };
    run(Family::Random);
    run(Family::Group);
    run(Family::Chain);
    run(Family::Object);
    run(Family::LeafPlant);
    if (gift) placeGiftBags(d, gift->kinds, rng.range(2, 5), rng);
    if (cannons) placeCannons(d, cannons, rng);
    if (!test && level >= levels::kFirstElfLevel && level <= levels::kLastElfLevel)
        placeElfMarkers(d, {42, 43, 44}, rng.range(1, 3), rng);
    // Specials may have replaced the last bubble of a colour. The repair runs before the sub-types
    // because it only rewrites cells whose third layer is empty or holds a panda, and because
    // charges depend on the final colour.
    ensureColours(d, rng);

    int pandas = level < 10 ? p.pandas + rng.range(-1, 1) : p.pandas * rng.range(80, 120) / 100;
    if (fixed(fix, &HeaderFix::target)) pandas = fix->target;
    // The wish is cut to a quarter of the bubbles, so 36 bubbles turn 11 into 9, before the target
    // limits apply. A fixed target goes through the same steps.
    pandas = std::clamp(std::min(pandas, d.filledCount() / 4), levels::kMinTarget, levels::kMaxTarget);
    placePandas(d, pandas, rng);
    run(Family::SubType);

    // Header.
    std::memset(static_cast<void*>(&out), 0, sizeof out);
    int placedPandas = 0;
    for (int r = 0; r < Draft::R; ++r)
        for (int c = 0; c < Draft::C; ++c) {
            out.bubbleType[r][c] = static_cast<float>(d.l1[r][c]);
            out.coverType[r][c] = static_cast<float>(d.l2[r][c]);
            out.subType[r][c] = static_cast<float>(d.l3[r][c]);
            placedPandas += d.l3[r][c] == 52;
        }
    const int cells = d.filledCount();
    // With 80 bubbles and 50 percent this gives 44; a hard level at 90 percent cuts that to 39. A
    // fixed value replaces both, but still has to fit the clamp.
    int shots = cells * p.shots / 100 + 4;
    if (schedule.isHard(level)) shots = shots * schedule.hardShotsPercent / 100;
    if (fixed(fix, &HeaderFix::shots)) shots = fix->shots;
    shots = std::clamp(shots, levels::kMinShots, levels::kMaxShots);
    out.remainCount = static_cast<float>(shots);
    out.pandaCount = static_cast<float>(placedPandas);
    out.rowParity = d.parity ? 1.0f : 0.0f;

    const std::vector<int> listed = levels::levelColours(out);
    d.colours = listed;  // the launcher and the lanterns follow what the board lists
    props = LevelProperties{};
    const int orderLength = std::clamp(shots / 2, 8, 30);
    for (int k = 0; k < LevelProperties::kOrders; ++k) props.bubbleOrder[k] = drawOrder(d, orderLength, rng);
    // A fixed colour absent from the board is passed over and the drawn one stays. The header
    // indexes are then taken from the first two entries of the first order, which keeps both
    // outputs in step; the minimum length of 8 guarantees those entries.
    if (fixed(fix, &HeaderFix::ready) && has(listed, fix->ready + 1)) props.bubbleOrder[0][0] = fix->ready + 1;
    if (fixed(fix, &HeaderFix::wait) && has(listed, fix->wait + 1)) props.bubbleOrder[0][1] = fix->wait + 1;
    out.readyColorIndex = static_cast<float>(levels::colourCode(props.bubbleOrder[0][0]));
    out.waitColorIndex = static_cast<float>(levels::colourCode(props.bubbleOrder[0][1]));

    bool badBoon = false, death = false, dark = false;
    for (int r = 0; r < Draft::R; ++r)
        for (int c = 0; c < Draft::C; ++c) {
            badBoon = badBoon || d.l3[r][c] == 15;
            death = death || d.l1[r][c] == 14;
            dark = dark || d.l1[r][c] == 65;
        }
    // The first four follow the level number alone; the last three need their value on the board.
    const bool switches[7] = {level >= 11, level >= 15, level >= 15, level >= 21, badBoon, death, dark};
    for (int k = 0; k < 7; ++k) out.toolEnable[k] = switches[k] ? 1.0f : 0.0f;

    const unsigned tutorial = test ? 0 : levels::lanternTutorialColours(level);
    for (int colour = 1; colour <= 4; ++colour) {
        if (!charged(d, colour)) continue;
        // A curve value of 10 with a roll of 1 and the tutorial bonus of 4 gives 15, stored as
        // 0.15. Colours skipped above keep the zero from the memset.
        int hundredths = p.fill + rng.range(-1, 1) + (tutorial & (1u << colour) ? 4 : 0);
        hundredths = std::clamp(hundredths, 1, 75);
        out.bombFill[fillSlot(colour)] = static_cast<float>(hundredths) / 100.0f;
    }

    // 10 pandas among 60 bubbles give 5100 + 1000 = 6100, and scores of 2750, 4900 and 7350. The
    // max calls keep each later star at least 50 above the one before when the estimate is tiny.
    const long long estimate = 510LL * placedPandas + 20LL * (cells - placedPandas);
    const int s1 = roundUp(estimate * 45 / 100, 50);
    const int s2 = std::max(s1 + 50, roundUp(estimate * 80 / 100, 50));
    const int s3 = std::max(s2 + 50, roundUp(estimate * 120 / 100, 50));
    out.starScore[0] = static_cast<float>(s1);
    out.starScore[1] = static_cast<float>(s2);
    out.starScore[2] = static_cast<float>(s3);

    // The property list repeats the header's values, so changes to shots, stars or fills belong
    // above this point.
    props.remainCount = shots;
    for (int i = 0; i < 3; ++i) props.star[i] = static_cast<int>(out.starScore[i]);
    for (int i = 0; i < 4; ++i) props.bombFill[i] = out.bombFill[i];
    props.keysPresent = LevelProperties::kAllKeys;
    return true;
}

}  // namespace levelgen
