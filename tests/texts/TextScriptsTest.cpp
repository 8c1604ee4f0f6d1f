#include "texts/TextScripts.h"

#include <gtest/gtest.h>

TEST(TextScripts, AcceptTextsInTheirLanguagesScript) {
    const std::pair<int, const char*> cases[] = {
        {1, "Mais Jogos"},         {20, "Több játék"},      {23, "Thêm trò chơi"},   {31, "Więcej gier"},
        {4, "ألعاب أخرى"},          {5, "その他のゲーム"},     {5, "次へ"},              {7, "더 많은 게임"},
        {8, "और गेम"},              {9, "更多遊戲"},           {10, "Больше игр"},       {15, "আরও গেম"},
        {16, "เกมเพิ่มเติม"},         {24, "ተጨማሪ ጨዋታዎች"},      {34, "ហ្គេមច្រើនទៀត"},   {35, "მეტი თამაში"},
        {61, "עוד משחקים"},         {62, "Περισσότερα παιχνίδια"}, {63, "Ավելի շատ խաղեր"},
        {10, "Super Aim: 10 ходов"},  // a Latin booster name inside a Cyrillic text
        {0, "+3 Bubbles!"},
        {7, "골드바  %d개를 받았어요!"},  // the conversion is no Latin letter
    };
    for (auto [lang, text] : cases) EXPECT_EQ(scriptProblem(lang, text), "") << lang << " " << text;
}

TEST(TextScripts, RefuseTextsInAnotherScript) {
    const std::pair<int, const char*> cases[] = {
        {10, "More Games"},     // English left in a Cyrillic language
        {1, "Больше игр"},      // Cyrillic in a Latin-script language
        {9, "更多游戏"},          // simplified characters in traditional Chinese
        {5, "더 많은 게임"},       // Korean for Japanese
        {8, "আরও গেম"},           // Bengali for Hindi
        {54, "Više igara"},     // Serbian in Latin letters instead of Cyrillic
        {62, "12 + 3"},         // no letter at all
        {48, "Како би нè оцениле?"},  // a Latin "è" inside a Cyrillic word
    };
    for (auto [lang, text] : cases) EXPECT_NE(scriptProblem(lang, text), "") << lang << " " << text;
}
