#pragma once
// The dynamic options of one administered server: its option sets read from the server,
// edited in the option-tree editor and sent back.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Objets.h"

#include <functional>
#include <memory>
#include <vector>

class IServiceASOptionsDynamiquesServeur;
class TOptionsWrapper;
class TProprietes;

extern const TChaineRessource RS_TitreOptionsDynamiquesServeur; // "Options dynamique du serveur"
// "Les options dynamiques envoyées par le serveur sont illisibles : elles ne peuvent pas être
// modifiées.\r\n%s"
extern const TChaineRessource RS_OptionsDynamiquesIllisibles_S;
// "Le serveur n'a envoyé aucune option dynamique modifiable."
extern const TChaineRessource RS_AucuneOptionDynamique;

// The server's document could not be read into the option sets: nothing is edited or sent.
class EOptionsDynamiquesIllisibles : public Exception {
    KT_EXCEPTION(EOptionsDynamiquesIllisibles, Exception)
};

class TGestionOptionsDynamiques : public TObject {
    KT_CLASSE(TGestionOptionsDynamiques, TObject)
public:
    // The server's service as its entity gives it (raising when the server does not offer
    // it).
    using TFournisseurService = std::function<Ref<IServiceASOptionsDynamiquesServeur>()>;
    // The option-tree editor: modal over the wrappers under the title; true when validated,
    // with the names of the sets to save and of the sets to delete.
    using TEditeurOptions =
        std::function<bool(const std::vector<TOptionsWrapper*>& AWrappers, const String& ATitre,
                           std::vector<String>& AListe1, std::vector<String>& AListe2)>;

    // Takes the wrappers over.
    TGestionOptionsDynamiques(TFournisseurService AGestionServeurAdministre,
                              std::vector<TOptionsWrapper*> AWrappers);
    ~TGestionOptionsDynamiques() override;

    // Reads the server's document into the wrappers, opens the editor over the sets the
    // server sent and, when it is validated, sends back those sets only: the values the server
    // sent and those the user changed. A document that does not read, or that names none of
    // the sets, raises EOptionsDynamiquesIllisibles before the editor opens; the other errors
    // (service absent, failed call) reach the caller as they are.
    void ChargerOptionsServeur();

    const std::vector<TOptionsWrapper*>& Wrappers() const { return FOptionsWrapper; }

    // The editor the debug tools install.
    static TEditeurOptions& EditeurOptions();

    // New wrappers of the eight option sets of the product's HTTP server, in the order the
    // editor shows them: libraries, common products, their internet files, their HTTP
    // server, the HTTP server application, the data store, the product, its printing.
    static std::vector<TOptionsWrapper*> WrappersServeurHttpVellary();

private:
    TFournisseurService FGestionServeurAdministre;
    std::vector<TOptionsWrapper*> FOptionsWrapper;
};
