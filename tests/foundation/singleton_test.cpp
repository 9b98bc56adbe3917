#include "foundation/singleton.h"

#include "support/stage.h"

namespace topsy {
namespace {

class Lonely final : public InstanceBehaviour<Lonely> {
public:
    COMPONENT(Lonely, InstanceBehaviour<Lonely>)
};

class SingletonTest : public Stage {
protected:
    SingletonTest() { Register<Lonely>(); }
};

TEST_F(SingletonTest, TheLastToWakeIsTheInstanceUntilAnyIsTornDown) {
    Start("[{name: A, components: [Lonely]}, {name: B, components: [Lonely]}]");
    EXPECT_EQ(&Lonely::Instance->Object(), &At("B"));
}

}  // namespace
}  // namespace topsy
