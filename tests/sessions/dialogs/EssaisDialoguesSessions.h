#pragma once
// What the password and log-on dialogs' tests share: a class-library application, an
// application description, a recorder of the messages the facade is asked to show, the image
// cache with a drawn tick and cross, and a recorder of the addresses opened.

#include "CommunProduits/Affichage/base/I_GestionCacheImages.h"
#include "application/I_MessageSimple.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "platform/vcl/Application.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

class TCustomForm;

namespace essais {

class TGestionMessagesNotes : public TObjetInterfacable, public virtual IGestionMessageSimple {
    KT_CLASSE(TGestionMessagesNotes, TObjetInterfacable)
public:
    TGestionMessagesNotes() : TObjetInterfacable(true) {}
    int32_t AfficherMessage(bool, const String& ATexte, const String& ATitre, TypeMessageSimple,
                            TypeBoutonsMessageSimple, TControl*, bool, bool,
                            TypeMiseEnAttenteMessage, TypeOptionsMessageSimple) override;
    int32_t AfficherMessageAvecDelai(const String&, const String&, int32_t, TypeMessageSimple,
                                     TypeBoutonsMessageSimple, bool, TypeMiseEnAttenteMessage,
                                     TypeOptionsMessageSimple) override {
        return 0;
    }
    int32_t GetModeGestion() override { return 1; }
    std::vector<String> Textes, Titres;
};

class DialoguesSessions : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs AFiche modally; AGeste acts on it once it is shown (then the loop goes on until
    // the form closes).
    int32_t Montrer(TCustomForm* AFiche, const std::function<void()>& AGeste);
    // Once a modal form is shown, AGeste acts on it, once; then the loop goes on. Cleared by
    // TearDown.
    void QuandModale(const std::function<void(TCustomForm*)>& AGeste);

    TApplication* app_ = nullptr;
    TGestionMessagesNotes* messages_ = nullptr;
    Ref<IInformationApplication> info_;
    Ref<IGestionCacheImages> cache_;
    std::vector<String> ouvertes_;
};

} // namespace essais
