#pragma once

#include <string>
#include <vector>

namespace topsy {

/// The rules of play that must hold once every finger is off the screen and the world has settled, in words, each led
/// by its number. Empty while they all hold. Props add their own checks through `PlayRuleCheck`.
std::vector<std::string> BrokenPlayRules();

/// Something that can say what about it is wrong at rest, such as a holder that is busy with a thing that is gone.
class PlayRuleCheck {
public:
    /// Appends a line for each rule that it breaks.
    virtual void CheckAtRest(std::vector<std::string>& broken) const = 0;

protected:
    ~PlayRuleCheck() = default;
};

}  // namespace topsy
