/*
 * Fetches a server's dynamic options as XML, lets an editor change them and sends the result back.
 * ChargerOptionsServeur reads the text into the wrappers, keeps those the server actually sent,
 * records their values, runs the editor and then builds the reply from received or changed options
 * only. The wrappers belong to the object, which frees them, while the service and the editor come
 * in as callables. Failure to read, or nothing to edit, ends in EOptionsDynamiquesIllisibles
 * before the editor opens.
 */
#include "administration/servers/GestionOptionsDynamiques.h"

#include "foundation/declarations/ServiceASOptionsDynamiquesServeur.h"
#include "platform/rtl/Format.h"
#include "serialization/options/DocumentOptionsDynamiques.h"
#include "serialization/options/OptionsWrapper.h"
#include "serialization/options/OptionsWrapperCommunProduits.h"
#include "serialization/options/OptionsWrapperCommunProduitsFichiersInternet.h"
#include "serialization/options/OptionsWrapperCommunProduitsServeurHttp.h"
#include "serialization/options/OptionsWrapperLibrairies.h"
#include "serialization/options/OptionsWrapperVarnis.h"
#include "serialization/options/SauvegardeurProprietes.h"
#include "serialization/options/VarOptionsWrapperApplicationServeurHttp.h"
#include "serialization/options/VelOptionsWrapperApplication.h"
#include "serialization/options/VelOptionsWrapperApplicationImpression.h"

#include <set>
#include <utility>

KT_DEFINIR_CLASSE(TGestionOptionsDynamiques, TObject)
KT_DEFINIR_CLASSE(EOptionsDynamiquesIllisibles, Exception)

KT_CHAINE_RESSOURCE(RS_TitreOptionsDynamiquesServeur, u"Options dynamique du serveur");
// The %s receives the message of the exception raised while reading.
KT_CHAINE_RESSOURCE(RS_OptionsDynamiquesIllisibles_S,
                    u"Les options dynamiques envoyées par le serveur sont illisibles : elles ne "
                    u"peuvent pas être modifiées.\r\n%s");
KT_CHAINE_RESSOURCE(RS_AucuneOptionDynamique,
                    u"Le serveur n'a envoyé aucune option dynamique modifiable.");

namespace {

// Lets a unique_ptr release a TObject through Free, so the reference trees go away on every exit,
// exceptions included.
struct TLiberateur {
    void operator()(TObject* AObjet) const { AObjet->Free(); }
};
using TArbre = std::unique_ptr<TProprietes, TLiberateur>;

} // namespace

// Takes ownership of the raw wrapper pointers: the caller must not free them afterwards, nor give
// the same ones to a second instance.
TGestionOptionsDynamiques::TGestionOptionsDynamiques(TFournisseurService AGestionServeurAdministre,
                                                     std::vector<TOptionsWrapper*> AWrappers)
    : FGestionServeurAdministre(std::move(AGestionServeurAdministre)),
      FOptionsWrapper(std::move(AWrappers)) {}

TGestionOptionsDynamiques::~TGestionOptionsDynamiques() {
    for (TOptionsWrapper*& wrapper : FOptionsWrapper)
        FreeAndNil(wrapper);
}

// One editor is shared by all instances. It is returned by reference so that it can be assigned,
// and it stays empty until then.
TGestionOptionsDynamiques::TEditeurOptions& TGestionOptionsDynamiques::EditeurOptions() {
    static TEditeurOptions editeur;
    return editeur;
}

// The caller receives owning raw pointers, which the constructor of this class can take over.
std::vector<TOptionsWrapper*> TGestionOptionsDynamiques::WrappersServeurHttpVellary() {
    std::vector<TOptionsWrapper*> wrappers;
    try {
        wrappers.push_back(Creer<TOptionsWrapperLibrairiesAS>());
        wrappers.push_back(Creer<TOptionsWrapperCommunProduitsAS>());
        wrappers.push_back(Creer<TOptionsWrapperCommunProduitsFichiersInternetAS>());
        wrappers.push_back(Creer<TOptionsWrapperCommunProduitsServeurHttpAS>());
        wrappers.push_back(Creer<TOptionsWrapperServeurHttpAS>());
        wrappers.push_back(Creer<TOptionsWrapperVarnisAS>());
        wrappers.push_back(Creer<TOptionsWrapperVELLARYAS>());
        wrappers.push_back(Creer<TOptionsWrapperImpressionVELLARYAS>());
    } catch (...) {
        // If one creation fails, the wrappers already in the vector are freed here, since no
        // caller will ever receive them.
        for (TOptionsWrapper*& wrapper : wrappers)
            FreeAndNil(wrapper);
        throw;
    }
    return wrappers;
}

void TGestionOptionsDynamiques::ChargerOptionsServeur() {
    Ref<IServiceASOptionsDynamiquesServeur> service = FGestionServeurAdministre();
    String xml;
    service->GetFluxXML(xml);
    // Both vectors are indexed like FOptionsWrapper: the paths received for each wrapper, and
    // whether the wrapper was received at all.
    std::vector<std::set<String>> pathsRecus;
    std::vector<bool> recus;
    try {
        DocumentOptionsDynamiques::Lire(xml, FOptionsWrapper, &pathsRecus, &recus);
    } catch (const Exception& e) {
        // A set half read must not be edited, and what was not read must not go back as
        // zeros.
        throw EOptionsDynamiquesIllisibles(Format(RS_OptionsDynamiquesIllisibles_S, {e.Message}));
    }

    // Only the sets the server sent are edited and go back: a set it did not send would go
    // back with values the server never had.
    std::vector<TOptionsWrapper*> edites;
    // Maps an index in edites back to FOptionsWrapper. If only wrappers 0 and 2 of three were
    // received, edites holds two entries and positions is {0, 2}, so edited wrapper 1 finds its
    // paths at pathsRecus[2].
    std::vector<size_t> positions;
    std::set<String> nomsEdites;
    for (size_t i = 0; i < FOptionsWrapper.size(); ++i)
        if (recus[i]) {
            edites.push_back(FOptionsWrapper[i]);
            positions.push_back(i);
            nomsEdites.insert(FOptionsWrapper[i]->Nom());
        }
    if (edites.empty()) throw EOptionsDynamiquesIllisibles(String(RS_AucuneOptionDynamique));

    // The values the editor starts from: the records as they now stand.
    std::vector<TArbre> references;
    for (TOptionsWrapper* wrapper : edites) {
        // The capture must come before the loop, which reads Proprietes. The pairs go into a
        // separate tree, so that the later comparison has values from before the edit.
        wrapper->CapturerOptions();
        references.emplace_back(Creer<TProprietes>());
        for (const TProprietes::TypeCoupleEnumere& couple : *wrapper->Proprietes())
            references.back()->Ajouter(couple.PathProp, couple.ValeurProp);
    }

    std::vector<String> liste1, liste2;
    const TEditeurOptions& editeur = EditeurOptions();
    // With no editor set, or when it returns false, nothing is sent back to the server.
    if (!editeur || !editeur(edites, RS_TitreOptionsDynamiquesServeur, liste1, liste2)) return;

    // Never zeros for what the server did not send: only its options and the changed ones
    // go back.
    const String retour = DocumentOptionsDynamiques::Construire(
        edites,
        [&](size_t AWrapper, const String& APath, const TProprietes::TypeValeurProp& AValeur) {
            // Three cases keep an option: the server sent its path, the reference has no such
            // path, or the value differs. An unsent option that was 0 and is still 0 stays out;
            // changed to 5, it goes. AWrapper indexes references directly but needs positions to
            // reach pathsRecus.
            TProprietes::TypeValeurProp reference;
            return pathsRecus[positions[AWrapper]].count(APath) != 0 ||
                   !references[AWrapper]->Chercher(APath, reference) || !(AValeur == reference);
        });
    // The names of sets the server did not send stay out as well.
    const auto garder = [&](std::vector<String>& AListe) {
        // The filter compares names, not positions, because the editor's two lists hold only
        // names.
        std::erase_if(AListe, [&](const String& ANom) { return nomsEdites.count(ANom) == 0; });
    };
    garder(liste1);
    garder(liste2);
    service->SetFluxXML(retour, liste1, liste2);
}
