#pragma once

// The player profile's cached keys, one line each, with the key's meaning behind it:
//   X(key, type, default, durability, getter kind, getter, setter kind, setter) /* meaning */
// key       the settings key, spelled as an identifier (the stored key is its text)
// type      int or bool; getters answer int (bools as 0 or 1)
// durability NORMAL, or DURABLE for money and purchases (core/MoneyKeys.h; synced to disk)
// getter    CACHED (memory), STORE (re-reads the store and refreshes the cache),
//           CUSTOM (written by hand) or NONE
// setter    SET (cache and write through), CUSTOM or NONE
// Uncached keys ("languageType", "languageItemPos", the per-level and daily-reward keys) are
// handled by hand in UserData.
#define QUILLORA_PROFILE_KEYS(X) \
    X(levelId, int, 0, NORMAL, STORE, getBrotoId, SET, setLevelPronunciar) /* level to play, 0-based */ \
    X(maxLevelId, int, 0, NORMAL, CACHED, getMaxEnviarId, SET, setAcharLevelId) /* highest level reached, 0-based */ \
    X(score, int, 0, NORMAL, CACHED, getScore, SET, setScore) /* score of the running level */ \
    X(livesNum, int, 5, DURABLE, STORE, getChuvosoNum, SET, setLivesNebuloso) /* lives */ \
    X(maxLivesNum, int, 5, NORMAL, CACHED, getMaxQuaoNum, SET, setNevadoLivesNum) /* lives cap */ \
    X(goldCount, int, 0, DURABLE, STORE, getDialogoCount, SET, setTorontoCount) /* coins */ \
    X(colorBubble, int, 0, DURABLE, CACHED, SeguroColorBubbleCount, SET, ErColorBubbleCount) /* colour-bubble boosters */ \
    X(superSightCount, int, 0, DURABLE, CACHED, getOcultarSightCount, SET, setSuperSightRussia) /* super-sight boosters */ \
    X(superSwapCount, int, 0, DURABLE, CACHED, DoisSuperSwapCount, SET, setSuperUsadoCount) /* super-swap boosters */ \
    X(lightningCount, int, 1, DURABLE, CACHED, getLightningFilho, SET, OrelhaLightningCount) /* lightning boosters */ \
    X(badBoonCount, int, 0, DURABLE, CACHED, getBadCoisaCount, SET, InvernoBadBoonCount) /* anti-bad-boon boosters */ \
    X(deathCount, int, 0, DURABLE, CACHED, LesteDeathCount, SET, setToquioCount) /* anti-death boosters */ \
    X(darkPowersCount, int, 0, DURABLE, CACHED, getDarkPerdidoCount, SET, NordesteDarkPowersCount) /* dark-powers boosters */ \
    X(playAddBubbleCount, int, 1, DURABLE, CACHED, getSoltaAddBubbleTopo, SET, OrdemPlayAddPerderCount) /* add-bubbles boosters */ \
    X(parrotCount, int, 0, DURABLE, CACHED, ColherParrotCount, SET, setParrotModem) /* parrot boosters */ \
    X(ContratoFiveBubbleCount, int, 1, DURABLE, CACHED, getOemailEsculpirBubbleCount, SET, PescariaDeleteEnqueteBubbleCount) /* delete-five boosters */ \
    X(sparklingQuandoBubbleCount, int, 1, DURABLE, CACHED, getSparklingBlastFilmeFilme, SET, setSparklingEletronicoBubbleCinema) /* sparkling-blast boosters */ \
    X(fireballBubbleCount, int, 1, DURABLE, CACHED, getFireballTelevisaoCount, SET, setFireballBubbleLift) /* fireball boosters */ \
    X(oldTime, int, 0, NORMAL, CACHED, getOldTelegrafo, SET, setPrimeiroTime) /* game-clock time from which the home screen counts the lives refill (one life per 1800 s) or the running unlimited-lives period */ \
    X(starterPackTime, int, 0, NORMAL, CACHED, getStarterTerceiroTime, SET, NonoStarterPackTime) /* starter-pack offer time */ \
    X(biggyBankGoldNum, int, 0, DURABLE, STORE, getBiggyVigesimoprimeiroGold, SET, VigesimoBiggyBankGold) /* coins in the piggy bank */ \
    X(specialLimitedOfferOldTime, int, 0, NORMAL, NONE, none, SET, setSpecialLimitedDecimooitavoDecimosegundo) /* special-offer time */ \
    X(buy_lives_bundle, bool, false, DURABLE, CACHED, SegundoBBuyLivesBundle, SET, setOitavoLivesBundle) /* purchase pending or done (lives bundle) */ \
    X(buy_coins_boosters, bool, false, DURABLE, NONE, none, SET, CheckinBCoinsBoosters) /* purchase flag (coins and boosters) */ \
    X(buy_bird_bundle, bool, false, DURABLE, CACHED, NenhumnumeroBBuyBirdBundle, SET, MoradaBBuyBirdBundle) /* purchase flag (bird bundle) */ \
    X(buy_starter_pack, bool, false, DURABLE, NONE, none, SET, DebaixodaterraBBuyStarterPack) /* purchase flag (starter pack) */ \
    X(buy_small_starter_pack, bool, false, DURABLE, CACHED, GloboBBuySmallStarterMapa, SET, TerraBBuyGeografiaStarterPack) /* purchase flag (small starter pack) */ \
    X(buy_special_limited_offer, bool, false, DURABLE, CACHED, PisoLugarcolocarSpecialLimitedOffer, SET, setInimigoSpecialFundoOffer) /* purchase flag (special offer) */ \
    X(buy_planet_gift, bool, false, DURABLE, CACHED, getBaixoPlanetGift, SET, SaladeesperaBBuyPlanetGift) /* purchase flag (planet gift) */ \
    X(buy_color_bubble, int, 0, DURABLE, CACHED, ParaBBuyEmBubbleIndex, SET, OutonoBBuyParaBubbleIndex) /* pending colour-bubble purchase */ \
    X(show_extra_coins, bool, false, DURABLE, CACHED, AlcancarBShowExtraCoinsEstrada, SET, setEmtodaparteExtraCoinsChegar) /* extra-coins bonus to show */ \
    X(buy_extra_coins, int, 0, DURABLE, CACHED, getVazioColapsoCoinsIndex, SET, setBBuyDerramarIlhaIndex) /* pending extra-coins purchase (which one) */ \
    X(experienceCount, int, 0, NORMAL, CACHED, getDesculpeCount, SET, setExperienceDireita) /* experience earned */ \
    X(buy_coins_gift, int, 0, DURABLE, CACHED, getCertamenteCoinsGift, SET, setBoloCoinsGift) /* pending coins-gift purchase (which one) */ \
    X(used_tool_free_time_type, int, 0, DURABLE, CACHED, getUsedMasFreePreocupadoType, SET, PreocupacaoUsedSolteiroFreeTimeType) /* kind of the running free-booster period */ \
    X(used_tool_free_old_time, int, 0, DURABLE, CACHED, MaounicaTrazerToolFreeOldTime, SET, setUsedPronomeFreeEmvezdeTime) /* start of the free-booster period */ \
    X(buildCount3, int, 0, NORMAL, CACHED, getIngremeCount3, SET, setBuildTofu) /* build progression counter */ \
    X(buildCount3_2, int, 0, NORMAL, CACHED, getIngremeCount3Buraco, SET, TodoBuildCount3_2) /* build progression counter */ \
    X(buildCount3_4, int, 0, NORMAL, CACHED, getIngremeCount3Animal, SET, setBuildTofuJardimzoologico) /* build progression counter */ \
    X(curExperienceCount, int, 0, NORMAL, CACHED, getMeiaExperienceCount, SET, setPilhaExperienceCount) /* experience in the current build step */ \
    X(buy_gift_delect_five_bubble, bool, false, DURABLE, CACHED, getBBuyLanternaForDelectCertoBubble, SET, AlemaesBBuyGiftForDelectAlemanhaBubble) /* pending delete-five gift purchase */ \
    X(life_watch_video, bool, false, NORMAL, CACHED, getBLifePontuacaoVideo, SET, setBLifeObterVideo) /* a life is owed for a watched video */ \
    X(box_star_num, int, 0, NORMAL, CACHED, PopularBoxStarNum, SET, setBoxUniversiadeNum) /* stars in the star chest */ \
    X(box_open_times, int, 0, NORMAL, CUSTOM, getBoxCapitalTimes, CUSTOM, setBoxOpenRiso) /* treasure boxes opened, at most 149 */ \
    X(bOpenBox, bool, false, NORMAL, CACHED, ElefanteBOpenBox, SET, setCorredorBox) /* a treasure box is open */ \
    X(openBoxTime, int, 0, NORMAL, CACHED, getOpenRuidosamenteTime, SET, setAltoBoxTime) /* treasure-box time */ \
    X(buy_daily_delivery, bool, false, DURABLE, NONE, none, SET, PortaoBBuyDailyDelivery) /* purchase flag (daily delivery) */ \
    X(buy_premium_delivery, bool, false, DURABLE, NONE, none, SET, AvenidaBBuyPremiumDelivery) /* purchase flag (premium delivery) */ \
    X(buy_remove_ads, bool, false, DURABLE, CACHED, getBBuyImpressoraAds, SET, setBBuyLimparAds) /* pending remove-ads purchase */ \
    X(daily_delivery_start_day, int, 0, NORMAL, NONE, none, SET, setGrandeDeliveryStartAmpla) /* daily delivery start */ \
    X(premium_delivery_start_day, int, 0, NORMAL, NONE, none, SET, setPremiumAbrirStartChamar) /* premium delivery start */ \
    X(ranked_num, int, 1, NORMAL, CACHED, NegritoRankedNum, NONE, none) /* the player's rank number shown by the level scene */ \
    X(current_exp, int, 0, NORMAL, CACHED, getCurrentDesdea, NONE, none) /* experience shown by the level scene's rank panel */ \
    X(challenge_level, int, 1, NORMAL, CACHED, PressaChallengeLevel, NONE, none) /* challenge level read by the level property-list reader */ \
    X(dailyLevelId, int, 0, NORMAL, STORE, getDailyLevelDescobrir, NONE, none) /* daily-challenge level */ \
    X(cow_count, int, 0, NORMAL, CACHED, getPrimaveraCount, SET, setCowFita) /* farm: cows */ \
    X(flower_count, int, 0, NORMAL, CACHED, getSoprarCount, SET, setFlowerCama) /* farm: flowers */ \
    X(chicken_count, int, 0, NORMAL, CACHED, getFaxCount, SET, setJanelaCount) /* farm: chickens */ \
    X(sheep_count, int, 0, NORMAL, CACHED, getTradicionalCount, SET, setPassarCount) /* farm: sheep */ \
    X(remainExperienceCount, int, 0, NORMAL, CACHED, EquipeRemainExperienceCount, SET, setRemainExperienceCapitao) /* experience still needed */
