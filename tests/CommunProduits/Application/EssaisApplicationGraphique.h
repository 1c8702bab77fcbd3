#pragma once
// What the tests of a graphical application object need: a loaded language module (without
// it the start stops) and a message handler that records the boxes and answers them.

#include "application/I_MessageSimple.h"
#include "application/Traduction.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/ChainesRessource.h"

#include <functional>
#include <vector>

namespace essais {

// A resource module with one translated text, attached as the program's resource
// instance; the destructor takes the translation hooks, the dictionary and the module away.
class TModuleLangueEssai {
public:
    TModuleLangueEssai();
    ~TModuleLangueEssai();
    TModuleLangueEssai(const TModuleLangueEssai&) = delete;
    TModuleLangueEssai& operator=(const TModuleLangueEssai&) = delete;

private:
    TLiensLangues FLiens;
    plateforme::THandleModule FModule = 0;
};

struct TMessageVu {
    String Texte;
    TypeMessageSimple Genre;
};

// Records every box; a confirmation gets Reponse (No by default), any other box Ok.
class TMessagesEnregistres : public TObjetInterfacable, public virtual IGestionMessageSimple {
    KT_CLASSE(TMessagesEnregistres, TObjetInterfacable)
public:
    TMessagesEnregistres() : TObjetInterfacable(true) {}
    std::vector<TMessageVu> Vus;
    int32_t Reponse = 7;

    int32_t AfficherMessage(bool AAfficher, const String& ATexte, const String& ATitre,
                            TypeMessageSimple AGenre, TypeBoutonsMessageSimple ABoutons,
                            TControl* AControle, bool AAjusterLargeur, bool AModal,
                            TypeMiseEnAttenteMessage AMiseEnAttente,
                            TypeOptionsMessageSimple AOptions) override;
    int32_t AfficherMessageAvecDelai(const String&, const String&, int32_t, TypeMessageSimple,
                                     TypeBoutonsMessageSimple, bool, TypeMiseEnAttenteMessage,
                                     TypeOptionsMessageSimple) override {
        return 0;
    }
    int32_t GetModeGestion() override { return 1; }
    std::vector<String> Textes() const;
};

} // namespace essais
