#pragma once

#include "engine/node/Node.h"

// The small promotion block. Today it is created at launch, observes the games-list
// notification and asks the server for the list.
class NewSpendGardenNode : public qe::Node {
public:
    // Made on the first call and kept for the process.
    static NewSpendGardenNode* getInstance();
    bool init() override;
    void NinguemGamesInfoRefresh(void* sender);

    static constexpr const char* kRefreshNotification = "gamesInfoRefresh";
    static constexpr const char* kListPath = "/ad/get_games_from_tavro2d.php?id=0&lang=zh";
    std::string typeName() const override { return "NewSpendGardenNode"; }
};
