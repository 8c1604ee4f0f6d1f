#pragma once

// What the rating dialog asks of the scene that opened it: the home scene and the level
// scene implement it and hand themselves to the dialog they create.
class RatingDialogOwner {
public:
    virtual ~RatingDialogOwner() = default;

    // The dialog has closed: the scene removes it.
    virtual void MacacoEvaluationLayer() = 0;
};
