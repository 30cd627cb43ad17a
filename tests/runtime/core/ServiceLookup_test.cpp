// service<S>() remembers its answer per type, yet always answers for the current run and
// notices services added since.
#include "runtime/core/Service.h"
#include "support/TestWorld.h"

namespace wh::test {
namespace {

struct Counted : Service {
    int tag = 0;
};
struct Early : Counted {
    ServicePhase phase() const override { return ServicePhase::Input; }
};

class ServiceLookup : public TestWorld {};

TEST_F(ServiceLookup, AnswersForTheCurrentRunOnly) {
    boot();
    EXPECT_EQ(app().service<Counted>(), nullptr);
    auto& first = app().addService(std::make_unique<Counted>());
    first.tag = 1;
    ASSERT_EQ(app().service<Counted>(), &first);
    ASSERT_EQ(app().service<Counted>(), &first);
    app_.reset();
    boot();
    EXPECT_EQ(app().service<Counted>(), nullptr) << "the last run's service is gone";
    auto& second = app().addService(std::make_unique<Counted>());
    second.tag = 2;
    ASSERT_NE(app().service<Counted>(), nullptr);
    EXPECT_EQ(app().service<Counted>()->tag, 2);
}

TEST_F(ServiceLookup, AServiceAddedAheadIsTheFirstFromThenOn) {
    boot();
    auto& gameplay = app().addService(std::make_unique<Counted>());
    EXPECT_EQ(app().service<Counted>(), &gameplay);
    // An Input-phase service sits before every Gameplay one.
    auto& early = app().addService(std::make_unique<Early>());
    EXPECT_EQ(app().service<Counted>(), &early);
}

}  // namespace
}  // namespace wh::test
