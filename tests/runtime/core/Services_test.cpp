#include "runtime/core/Service.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

struct Late : Service {
    int updates = 0;
    void onUpdate(float) override { ++updates; }
};

// Creates many services from inside its own hook, so the service list grows
// while the Application walks it.
struct Spawner : Service {
    int created = 0;
    void onUpdate(float) override;
};
template <int N>
struct Filler : Service {};

void Spawner::onUpdate(float) {
    if (created++ > 0) return;
    auto& app = Application::current();
    app.serviceOrCreate<Filler<1>>();
    app.serviceOrCreate<Filler<2>>();
    app.serviceOrCreate<Filler<3>>();
    app.serviceOrCreate<Filler<4>>();
    app.serviceOrCreate<Late>();
}

using Services = TestWorld;

TEST_F(Services, ServiceCreatedDuringAHookJoinsThatPass) {
    boot();
    app().serviceOrCreate<Spawner>();
    frames(1);
    auto* late = app().service<Late>();
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->updates, 1) << "created in the update pass, updated in the same pass";
    frames(1);
    EXPECT_EQ(late->updates, 2);
}

}  // namespace
}  // namespace wh::test
