#pragma once
// Compares the installed version number with the one the game's backend
// publishes and, when a newer one is out, shows the update notice with a
// button to the store page. While the device is offline it tries again every
// second; after one download it is done.
#include <optional>
#include <string>
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#ifndef KORVALIS_VERSION_NUMBER
#define KORVALIS_VERSION_NUMBER 101
#endif

class SoundEffectPlayer;

class VersionCheck : public kv::Component {
public:
    // The build's version as one number (CMake's project version: 1.0.1 is 101).
    static constexpr int kInstalledVersion = KORVALIS_VERSION_NUMBER;
    static constexpr double kOfflineRetrySeconds = 1;

    int userVersion = 0;
    int latestVersion = 0;
    std::string url;           // where the latest version text is published
    std::string playStoreURL;  // the store page
    kv::Ref<kv::Object> versionCanvas;  // the update notice

    void awake() override;
    void start() override;

    // The update notice's button.
    void OpenPlayStoreURL();

    // The published text as a version number: an integer, blanks around it
    // allowed; nullopt for anything else.
    static std::optional<int> parseVersion(const std::string& text);

private:
    kv::Routine fetch();
    void compare();
    kv::Ref<SoundEffectPlayer> fx_;
};
