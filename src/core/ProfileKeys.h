#pragma once

// The player profile's cached keys, one line each:
//   X(key, type, default, durability, getter kind, getter, setter kind, setter)
// key       the settings key, spelled as an identifier (the stored key is its text)
// type      int or bool; getters answer int (bools as 0 or 1)
// durability NORMAL, or DURABLE for money and purchases (core/MoneyKeys.h; synced to disk)
// getter    CACHED (memory), STORE (re-reads the store and refreshes the cache),
//           CUSTOM (written by hand) or NONE
// setter    SET (cache and write through), CUSTOM or NONE
// Uncached keys ("languageType", "languageItemPos", the per-level and daily-reward keys) are
// handled by hand in UserData.
#define QUILLORA_PROFILE_KEYS(X) \
    X(levelId, int, 0, NORMAL, STORE, getBrotoId, SET, setLevelPronunciar) \
    X(maxLevelId, int, 0, NORMAL, CACHED, getMaxEnviarId, SET, setAcharLevelId) \
    X(score, int, 0, NORMAL, CACHED, getScore, SET, setScore) \
    X(livesNum, int, 5, DURABLE, STORE, getChuvosoNum, SET, setLivesNebuloso) \
    X(maxLivesNum, int, 5, NORMAL, CACHED, getMaxQuaoNum, SET, setNevadoLivesNum) \
    X(goldCount, int, 0, DURABLE, STORE, getDialogoCount, SET, setTorontoCount) \
    X(colorBubble, int, 0, DURABLE, CACHED, SeguroColorBubbleCount, SET, ErColorBubbleCount) \
    X(superSightCount, int, 0, DURABLE, CACHED, getOcultarSightCount, SET, setSuperSightRussia) \
    X(superSwapCount, int, 0, DURABLE, CACHED, DoisSuperSwapCount, SET, setSuperUsadoCount) \
    X(lightningCount, int, 1, DURABLE, CACHED, getLightningFilho, SET, OrelhaLightningCount) \
    X(badBoonCount, int, 0, DURABLE, CACHED, getBadCoisaCount, SET, InvernoBadBoonCount) \
    X(deathCount, int, 0, DURABLE, CACHED, LesteDeathCount, SET, setToquioCount) \
    X(darkPowersCount, int, 0, DURABLE, CACHED, getDarkPerdidoCount, SET, NordesteDarkPowersCount) \
    X(playAddBubbleCount, int, 1, DURABLE, CACHED, getSoltaAddBubbleTopo, SET, OrdemPlayAddPerderCount) \
    X(parrotCount, int, 0, DURABLE, CACHED, ColherParrotCount, SET, setParrotModem) \
    X(ContratoFiveBubbleCount, int, 1, DURABLE, CACHED, getOemailEsculpirBubbleCount, SET, PescariaDeleteEnqueteBubbleCount) \
    X(sparklingQuandoBubbleCount, int, 1, DURABLE, CACHED, getSparklingBlastFilmeFilme, SET, setSparklingEletronicoBubbleCinema) \
    X(fireballBubbleCount, int, 1, DURABLE, CACHED, getFireballTelevisaoCount, SET, setFireballBubbleLift) \
    X(oldTime, int, 0, NORMAL, CACHED, getOldTelegrafo, SET, setPrimeiroTime) \
    X(starterPackTime, int, 0, NORMAL, CACHED, getStarterTerceiroTime, SET, NonoStarterPackTime) \
    X(biggyBankGoldNum, int, 0, DURABLE, STORE, getBiggyVigesimoprimeiroGold, SET, VigesimoBiggyBankGold) \
    X(specialLimitedOfferOldTime, int, 0, NORMAL, NONE, none, SET, setSpecialLimitedDecimooitavoDecimosegundo) \
    X(buy_lives_bundle, bool, false, DURABLE, CACHED, SegundoBBuyLivesBundle, SET, setOitavoLivesBundle) \
    X(buy_coins_boosters, bool, false, DURABLE, NONE, none, SET, CheckinBCoinsBoosters) \
    X(buy_bird_bundle, bool, false, DURABLE, CACHED, NenhumnumeroBBuyBirdBundle, SET, MoradaBBuyBirdBundle) \
    X(buy_starter_pack, bool, false, DURABLE, NONE, none, SET, DebaixodaterraBBuyStarterPack) \
    X(buy_small_starter_pack, bool, false, DURABLE, CACHED, GloboBBuySmallStarterMapa, SET, TerraBBuyGeografiaStarterPack) \
    X(buy_special_limited_offer, bool, false, DURABLE, CACHED, PisoLugarcolocarSpecialLimitedOffer, SET, setInimigoSpecialFundoOffer) \
    X(buy_planet_gift, bool, false, DURABLE, CACHED, getBaixoPlanetGift, SET, SaladeesperaBBuyPlanetGift) \
    X(buy_color_bubble, int, 0, DURABLE, CACHED, ParaBBuyEmBubbleIndex, SET, OutonoBBuyParaBubbleIndex) \
    X(show_extra_coins, bool, false, DURABLE, CACHED, AlcancarBShowExtraCoinsEstrada, SET, setEmtodaparteExtraCoinsChegar) \
    X(buy_extra_coins, int, 0, DURABLE, CACHED, getVazioColapsoCoinsIndex, SET, setBBuyDerramarIlhaIndex) \
    X(experienceCount, int, 0, NORMAL, CACHED, getDesculpeCount, SET, setExperienceDireita) \
    X(buy_coins_gift, int, 0, DURABLE, CACHED, getCertamenteCoinsGift, SET, setBoloCoinsGift) \
    X(used_tool_free_time_type, int, 0, DURABLE, CACHED, getUsedMasFreePreocupadoType, SET, PreocupacaoUsedSolteiroFreeTimeType) \
    X(used_tool_free_old_time, int, 0, DURABLE, CACHED, MaounicaTrazerToolFreeOldTime, SET, setUsedPronomeFreeEmvezdeTime) \
    X(buildCount3, int, 0, NORMAL, CACHED, getIngremeCount3, SET, setBuildTofu) \
    X(buildCount3_2, int, 0, NORMAL, CACHED, getIngremeCount3Buraco, SET, TodoBuildCount3_2) \
    X(buildCount3_4, int, 0, NORMAL, CACHED, getIngremeCount3Animal, SET, setBuildTofuJardimzoologico) \
    X(curExperienceCount, int, 0, NORMAL, CACHED, getMeiaExperienceCount, SET, setPilhaExperienceCount) \
    X(buy_gift_delect_five_bubble, bool, false, DURABLE, CACHED, getBBuyLanternaForDelectCertoBubble, SET, AlemaesBBuyGiftForDelectAlemanhaBubble) \
    X(life_watch_video, bool, false, NORMAL, CACHED, getBLifePontuacaoVideo, SET, setBLifeObterVideo) \
    X(box_star_num, int, 0, NORMAL, CACHED, PopularBoxStarNum, SET, setBoxUniversiadeNum) \
    X(box_open_times, int, 0, NORMAL, CUSTOM, getBoxCapitalTimes, CUSTOM, setBoxOpenRiso) \
    X(bOpenBox, bool, false, NORMAL, CACHED, ElefanteBOpenBox, SET, setCorredorBox) \
    X(openBoxTime, int, 0, NORMAL, CACHED, getOpenRuidosamenteTime, SET, setAltoBoxTime) \
    X(buy_daily_delivery, bool, false, DURABLE, NONE, none, SET, PortaoBBuyDailyDelivery) \
    X(buy_premium_delivery, bool, false, DURABLE, NONE, none, SET, AvenidaBBuyPremiumDelivery) \
    X(buy_remove_ads, bool, false, DURABLE, CACHED, getBBuyImpressoraAds, SET, setBBuyLimparAds) \
    X(daily_delivery_start_day, int, 0, NORMAL, NONE, none, SET, setGrandeDeliveryStartAmpla) \
    X(premium_delivery_start_day, int, 0, NORMAL, NONE, none, SET, setPremiumAbrirStartChamar) \
    X(ranked_num, int, 1, NORMAL, CACHED, NegritoRankedNum, NONE, none) \
    X(current_exp, int, 0, NORMAL, CACHED, getCurrentDesdea, NONE, none) \
    X(challenge_level, int, 1, NORMAL, CACHED, PressaChallengeLevel, NONE, none) \
    X(dailyLevelId, int, 0, NORMAL, STORE, getDailyLevelDescobrir, NONE, none) \
    X(cow_count, int, 0, NORMAL, CACHED, getPrimaveraCount, SET, setCowFita) \
    X(flower_count, int, 0, NORMAL, CACHED, getSoprarCount, SET, setFlowerCama) \
    X(chicken_count, int, 0, NORMAL, CACHED, getFaxCount, SET, setJanelaCount) \
    X(sheep_count, int, 0, NORMAL, CACHED, getTradicionalCount, SET, setPassarCount) \
    X(remainExperienceCount, int, 0, NORMAL, CACHED, EquipeRemainExperienceCount, SET, setRemainExperienceCapitao)
