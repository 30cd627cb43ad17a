/*
 * Checks that a shot in the menu triggers the animator, muzzle flash and sound of the gun on
 * display and leaves gun 0 alone.
 */
#include "game/menu/GunShootingMainMenu.h"

#include "tests/game/menu/MenuFixture.h"

namespace wh::test {
namespace {

class MenuGunShot : public MenuWorld {};

TEST_F(MenuGunShot, ShootsTheDisplayedGunOnly) {
    bootMenu();
    menu().OpenGunSelectionStore(true);
    ASSERT_TRUE(menu().GunSelectionPanel->activeInHierarchy());
    // Two steps from gun 0 select gun 2, and the same index must pick its flash from Guns_Flashes.
    menu().M_Next_Guns();
    menu().M_Next_Guns();
    GunShootingMainMenu& shooting = *refs.shooting;
    ASSERT_EQ(shooting.Guns.size(), menu().Guns.size());
    shooting.shootGun();

    Animator* shot = menu().Guns[2]->getComponent<Animator>();
    EXPECT_TRUE(shot->getTrigger("Shoot"));
    EXPECT_EQ(shooting.gunAnimator.get(), shot);
    EXPECT_FALSE(menu().Guns[0]->getComponent<Animator>()->getTrigger("Shoot"));
    ParticleSystem& flash = *shooting.Guns_Flashes[2];
    EXPECT_TRUE(flash.gameObject().activeSelf());
    EXPECT_TRUE(flash.isPlaying());
    EXPECT_TRUE(flash.getComponent<AudioSource>()->isPlaying());
    EXPECT_FALSE(shooting.Guns_Flashes[0]->gameObject().activeSelf());
}

}  // namespace
}  // namespace wh::test
