#pragma once
// The progress record: 43 process-wide integers, one preference key per field,
// spelled as the field. A Player component in a scene loads them from the store
// when it is created (initialising the store on the first run).
#include <array>
#include <string_view>
#include "platform/core/Component.h"

class Player : public kv::Component {
public:
    // The 43 fields, named and in the order of state/ProgressFields.h, defined
    // beside the reset in Player.cpp: a program that uses them resets them.
#define KORVALIS_PROGRESS_FIELD(name, initial) static int name;
#include "state/ProgressFields.h"

    // Their values in a fresh process, in declared order.
    static constexpr auto kDefaults = std::array{
#define KORVALIS_PROGRESS_FIELD(name, initial) initial,
#include "state/ProgressFields.h"
    };

    // The component most recently created; empty once its object is gone.
    static kv::Ref<Player> player0;

    static constexpr int kFieldCount = static_cast<int>(kDefaults.size());
    struct Field {
        std::string_view key;  // also the field's name
        int* value;
        void (*save)();        // the field's SLM save operation
    };
    // All fields in declared order.
    static const std::array<Field, kFieldCount>& fields();
    static const Field* field(std::string_view key);
    // Every field's value, in declared order, and back.
    using Values = std::array<int, kFieldCount>;
    static Values values();
    static void assign(const Values& values);

    // The skin slots a player can equip (skin0 ... skin5), by slot number.
    static constexpr int kEquippableSkins = 6;
    static int& skinSlot(int slot);
    static constexpr int kSkinEquipped = 2;

    // First-run initialisation and load.
    void awake() override;

    // Back to the defaults with primeraVez = 1, every key saved.
    static void ResetPlayerValues();

    // Process-start values (the defaults) and no player0; for tests.
    static void resetToProcessStart();
};
