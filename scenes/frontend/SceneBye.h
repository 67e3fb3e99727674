#pragma once

#include "scenes/common/Convention.h"

namespace fair {

/// The last screen: Quenlo waves goodbye, and the application ends. It takes no input.
class SceneBye : public Layer {
public:
    static Scene* scene();
    SceneBye();

private:
    void playOpening();
    /// Says goodbye.
    void playClosing();
    /// Ends the application.
    void afterOpening();
};

} // namespace fair
