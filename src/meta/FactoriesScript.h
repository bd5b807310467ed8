#pragma once
// The factories panel of the world map. The shields factory makes 3 shield
// charges a cycle, the HexaBombs factory 1 HexaBomb; a cycle lasts three
// hours from the last claim (or the purchase). Production does not pile up:
// a claim takes one batch and starts the next cycle at the claim.
//
// While the panel is shown (RefreshFactories ... NiceButton), two loops
// refresh it once a second: the ownership look (pictures lit or dimmed, the
// not-available labels) and the countdowns, "HH:MM:SS" or "Ready!".
//
// The claim times are the texts of ClaimTime. An owned factory whose time
// cannot be read, or lies more than a cycle ahead of the clock (a clock set
// far ahead and back), starts a fresh cycle now: neither gives a batch for
// nothing, and neither locks a factory for longer than a cycle and the
// clock's own change.
#include <chrono>
#include <string>
#include "meta/ClaimTime.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class FactoriesScript : public kv::Component {
public:
    enum class Kind { Shields, Grenades };

    static constexpr std::chrono::seconds kCycle = std::chrono::hours(3);
    static constexpr double kRefreshSeconds = 1;
    static constexpr int kShieldsPerBatch = 3;
    static constexpr int kBombsPerBatch = 1;
    static constexpr int kOwnedAlpha = 255, kNotOwnedAlpha = 122;
    static constexpr const char* kReady = "Ready!";
    static constexpr const char* kNoBatch = "--:--:--";  // a factory not owned
    static constexpr const char* kReminderTitle = "Hey Gunner!";
    static constexpr const char* kShieldsReminder = "The Shields Factory is ready to be collected";
    static constexpr const char* kGrenadesReminder = "The HexaBombs Factory is ready to be collected";
    static constexpr int kReminderHours = 3;

    kv::Ref<kv::Object> shieldsFactory, grenadesFactory;      // pictures
    kv::Ref<kv::Object> claimShields, claimgrenades;          // buttons
    kv::Ref<kv::Object> NAshields, NAgrenades;                // not-available labels
    kv::Ref<kv::Object> shieldsCountdown, grenadesCountdown;  // countdown or "Ready!"
    kv::Ref<kv::Object> shieldsAmount, grenadesAmount;        // stocks

    ClaimTime::Point lastClaimTimeShields{}, lastClaimTimeGrenades{};
    std::chrono::seconds t = kCycle;
    std::chrono::seconds s{0}, g{0};  // last elapsed time computed while counting

    void start() override;
    void update() override;

    void RefreshFactories();
    void NiceButton();
    void ClaimShields() { claim(Kind::Shields); }
    void ClaimGrenades() { claim(Kind::Grenades); }

    bool owns(Kind k) const;
    // "HH:MM:SS" of a time left: hours, minutes and seconds, two digits each.
    static std::string countdown(std::chrono::seconds left);
    // Whether the factory is owned and a whole cycle has passed since its last claim.
    bool ready(Kind k) const;

    // The writes of one claim, together: one batch into its stock, saved, and
    // the next cycle started at `now`, stored under the factory's key.
    bool applyClaim(Kind k, ClaimTime::Point now);

private:
    struct Parts;
    Parts parts(Kind k);
    ClaimTime::Point& last(Kind k) { return k == Kind::Shields ? lastClaimTimeShields : lastClaimTimeGrenades; }
    const ClaimTime::Point& last(Kind k) const {
        return k == Kind::Shields ? lastClaimTimeShields : lastClaimTimeGrenades;
    }
    // Reads the claim times, restarting an owned factory whose time is unreadable or far ahead.
    void readClaimTimes();
    void restartIfFarAhead(Kind k);
    void showOwnership();
    void showTimer(Kind k);
    void claim(Kind k);
    kv::Routine ownershipLoop();
    kv::Routine timerLoop();

    kv::RoutineId ownershipRoutine_{}, timerRoutine_{};
};
