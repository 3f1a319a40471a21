#pragma once
#include <vector>

#include "platform/scene/Component.h"

namespace qh {

class AudioSource;
class GameObject;
class Image;

// The loading screen: one hint at random, a bar that fills in random steps at random
// intervals, one interstitial request once the bar passes 0.6, then the selected level.
class LoadingWindowScript : public Component {
public:
    int hintIndex = 0;
    bool commercialShown = false;
    Image* progressBar = nullptr;        // its fill amount is the progress
    AudioSource* musicSource = nullptr;  // found on the screen's own object at start-up
    std::vector<GameObject*> hints;      // exactly one is shown

    void Start() override;

    void ShowHint();
    void ShowCommercial();

private:
    Routine ProgressRoutine();
    bool CompleteIfFull();
};

}  // namespace qh
