#pragma once
// The component that loads the game's progress record (state/ProgressRecord.h)
// from the store when it is created, initialising the store on the first run,
// and the table of the record's fields.
#include <array>
#include <string_view>
#include "platform/core/Component.h"
#include "state/ProgressRecord.h"

class Player : public kv::Component {
public:
    // The fields' values in a fresh game, in declared order.
    static constexpr auto kDefaults = std::array{
#define KORVALIS_PROGRESS_FIELD(name, initial) initial,
#include "state/ProgressFields.h"
    };

    // The component of the game most recently created; empty once its object is gone.
    static kv::Ref<Player>& player0(kv::Runtime& rt);

    static constexpr int kFieldCount = static_cast<int>(kDefaults.size());
    struct Field {
        std::string_view key;  // also the field's name
        int ProgressRecord::*member;
        void (*saveTo)(kv::Runtime&);  // the field's ProgressSaver save operation
        int& value(ProgressRecord& record) const { return record.*member; }
        int value(const ProgressRecord& record) const { return record.*member; }
        void save(kv::Runtime& rt) const { saveTo(rt); }
    };
    // All fields in declared order.
    static const std::array<Field, kFieldCount>& fields();
    static const Field* field(std::string_view key);
    // Every field's value, in declared order, and back.
    using Values = std::array<int, kFieldCount>;
    static Values values(const ProgressRecord& record);
    static void assign(ProgressRecord& record, const Values& values);

    // The skin slots a player can equip (skin0 ... skin5), by slot number.
    static constexpr int kEquippableSkins = 6;
    static int& skinSlot(ProgressRecord& record, int slot);
    static constexpr int kSkinEquipped = 2;

    // First-run initialisation and load.
    void awake() override;

    // Back to the defaults with primeraVez = 1, every key saved.
    static void ResetPlayerValues(kv::Runtime& rt);
};
