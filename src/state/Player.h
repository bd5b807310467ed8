#pragma once
// The progress record: 43 process-wide integers, one preference key per field,
// spelled as the field. A Player component in a scene loads them from the store
// when it is created (initialising the store on the first run).
#include <array>
#include <string_view>
#include "platform/core/Component.h"

class Player : public kv::Component {
public:
    // Declared order: the order of the first-run writes, the load, the reset,
    // Save_ALL and the cloud record. Do not reorder.
    static inline int level = 0;
    static inline int escudos = 5;
    static inline int platino = 5000;
    static inline int satelite = 0;
    static inline int user = 0;
    static inline int countAd = 0;
    static inline int shieldLvl = 0;
    static inline int hexa = 1;
    static inline int coins = 0;
    static inline int asteroidesDestruidos = 0;
    static inline int escudosUsados = 0;
    static inline int reparacionesRealizadas = 0;
    static inline int hexaCannonDisparado = 0;
    static inline int primeraVez = 0;
    static inline int vibracion = 1;
    static inline int hexaCannonLvl = 0;
    static inline int skin0 = 2;
    static inline int skin1 = 0;
    static inline int skin2 = 0;
    static inline int skin3 = 0;
    static inline int skin4 = 0;
    static inline int factorys = 0;
    static inline int hexabombs = 5;
    static inline int hexabombsUsadas = 0;
    static inline int misiles = 3;
    static inline int promo1 = 0;
    static inline int promo2 = 0;
    static inline int promo3 = 0;
    static inline int promo4 = 0;
    static inline int skin5 = 0;
    static inline int skin6 = 0;
    static inline int skin7 = 0;
    static inline int skin8 = 0;
    static inline int skin9 = 0;
    static inline int hexaInsertados = 0;
    static inline int tutorialCompletadoA = 0;
    static inline int asteroidesDestruidosA = 0;
    static inline int escudosUsadosA = 0;
    static inline int hexacannonDisparadoA = 0;
    static inline int hexabombsUsadasA = 0;
    static inline int reparacionesRealizadasA = 0;
    static inline int hexacoresInsertadosA = 0;
    static inline int score = 0;

    // The component most recently created; empty once its object is gone.
    static inline kv::Ref<Player> player0;

    static constexpr int kFieldCount = 43;
    struct Field {
        std::string_view key;  // also the field's name
        int* value;
        void (*save)();        // the field's SLM save operation
    };
    // All 43 fields in declared order.
    static const std::array<Field, kFieldCount>& fields();
    static const Field* field(std::string_view key);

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
