#pragma once
// What the log-in tests script: the boxes the message facade is asked to show (recorded, the
// questions answered from a list), the log-on prompts and the first-user forms, each answered
// in its turn from a list once it is shown modally.

#include "application/I_MessageSimple.h"
#include "platform/rtl/Chaines.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class TApplication;

namespace essais {

class TMessagesLogin : public TObjetInterfacable, public virtual IGestionMessageSimple {
    KT_CLASSE(TMessagesLogin, TObjetInterfacable)
public:
    struct TMessage {
        String Texte;
        String Titre;
        TypeMessageSimple Genre = 0;
    };
    TMessagesLogin() : TObjetInterfacable(true) {}
    int32_t AfficherMessage(bool AAfficher, const String& ATexte, const String& ATitre,
                            TypeMessageSimple AGenre, TypeBoutonsMessageSimple ABoutons, TControl*,
                            bool, bool, TypeMiseEnAttenteMessage,
                            TypeOptionsMessageSimple) override;
    int32_t AfficherMessageAvecDelai(const String&, const String&, int32_t, TypeMessageSimple,
                                     TypeBoutonsMessageSimple, bool, TypeMiseEnAttenteMessage,
                                     TypeOptionsMessageSimple) override {
        return 0;
    }
    int32_t GetModeGestion() override { return 1; }

    // The answers to the questions, in turn; No (7) once they run out.
    std::deque<int32_t> Reponses;
    std::vector<TMessage> Messages;
    // The texts alone, in UTF-8, for the tests' comparisons.
    std::vector<std::string> Textes() const;
};

// One answer to a modal log-on prompt or first-user form: Cancel, or the values typed.
struct TSaisieLogin {
    bool Annuler = false;
    String Login;
    String MotDePasse;
    String Nom;
    String Prenom;
};

// Registers the recorder on the message facade and answers the modal prompts and forms from
// their lists while it lives; a prompt with no answer left is cancelled (and counted).
class TScriptLogin {
public:
    explicit TScriptLogin(TApplication& AApplication);
    ~TScriptLogin();
    TScriptLogin(const TScriptLogin&) = delete;
    TScriptLogin& operator=(const TScriptLogin&) = delete;

    std::deque<TSaisieLogin> Invites;
    std::deque<TSaisieLogin> Creations;
    // The user name each prompt was shown with, the title each form had.
    std::vector<String> LoginsProposes;
    std::vector<String> TitresCreation;
    int32_t SansReponse = 0;
    TMessagesLogin* Messages = nullptr;

private:
    TApplication& FApplication;
    Ref<IGestionMessageSimple> FGestion;
    Ref<IPileGestionMessageSimple> FPile;
    bool FPileAjoutee = false;
};

} // namespace essais
