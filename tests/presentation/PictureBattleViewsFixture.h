#pragma once

#include "BattleViewsFixture.h"
#include "engine/camera/Camera.h"
#include "engine/core/ClassWide.h"
#include "engine/scene/GameObject.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace rs::test {

// The battlefield views with the generated art, drawn by SDL's software
// renderer into a surface of its own, under a camera at the battle's height.
// A test calls SetUpPictures from its SetUp and returns when it skipped (no
// art generated) or failed; TearDown takes the SDL side down again.
class PictureBattleViewsFixture : public BattleViewsFixture {
protected:
    void SetUpPictures(int width, int height, Uint32 pixelFormat)
    {
        const std::filesystem::path art = std::filesystem::path(RS_BIN_DIR) / ".." / "assets" / "art";
        if (!std::filesystem::exists(art / "manifest.json")) {
            GTEST_SKIP() << "no art in " << art.string();
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        BattleViewsFixture::SetUp();
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, pixelFormat);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
        views = pres::InstallBattleViews(*scene, sdl, art);
        engine::GameObject* cameraObject = scene->CreateGameObject("Camera");
        cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(5.6f);
    }

    void TearDown() override
    {
        BattleViewsFixture::TearDown();
        engine::ClassWide::ResetAll();
        if (sdl != nullptr) {
            SDL_DestroyRenderer(sdl);
        }
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
        SDL_Quit();
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    engine::Camera* camera = nullptr;
};

} // namespace rs::test
