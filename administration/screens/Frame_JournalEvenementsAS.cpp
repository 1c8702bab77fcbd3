/*
 * Shows an administered server's journal by acting as its own data source: the frame hands itself
 * to the base view, and the documents the view asks for come from a reader built for the entity
 * and the role. The constructor only stores what it is given and creates that reader.
 * InitialiserFrame then connects the view, subscribes to the entity's refreshes and fills the
 * error-report box; the destructor takes the subscription back. The instantiator at the end builds
 * the frame, with categories that depend on the keys held at that moment.
 */
#include "administration/screens/Frame_JournalEvenementsAS.h"

#include "CommunProduits/Affichage/base/KtControlsUtils.h"
#include "CommunProduits/Affichage/controls/KtRadioCheck.h"
#include "administration/servers/GestionServeurAdministre.h"
#include "administration/servers/SourceJournalServeurAdministre.h"
#include "application/I_MessageSimple.h"
#include "foundation/declarations/ServiceAdministrationApplicatifServeur.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/services/AttenteBloquante.h"
#include "http/client/I_SessionsClientsHttp.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Focus.h"

KT_CHAINE_RESSOURCE(RS_EnvoyerRapportsErreurs,
                    u"Envoyer automatiquement les rapports d'erreurs du service à KORVA TESSALINE");
KT_CHAINE_RESSOURCE(RS_ConnexionInterrompue, u"Connexion interrompue");

KT_DEFINIR_CLASSE(TFrameJournalDesEvenementsAS, TFrameJournalDesEvenements,
                  ISourceJournalEvenements)
KT_DEFINIR_CLASSE(TInstanciateurJournalDesEvenements, TInstanciateurFrameAS)

TFrameJournalDesEvenementsAS::TFrameJournalDesEvenementsAS(TComponent* AOwner,
                                                           TGestionServeurAdministre* AEntite,
                                                           TSessionClientsHttp* AParametreJournal,
                                                           IAttente* AAttente, int32_t ARole,
                                                           std::vector<String> ACategories)
    : TFrameJournalDesEvenements(AOwner), FEntite(AEntite), FParametreJournal(AParametreJournal),
      FAttenteJournal(AAttente), FRole(ARole), FCategories(std::move(ACategories)),
      FLecteur(Creer<TSourceJournalServeurAdministre>(AEntite, ARole)) {}

TFrameJournalDesEvenementsAS::~TFrameJournalDesEvenementsAS() {
    // A frame destroyed before InitialiserFrame got as far as subscribing has nothing to withdraw,
    // hence the flag.
    if (FAbonne) FEntite->DesabonnerActualisation(this, false);
    // The base holds this frame as its source: it lets it go while the frame is whole.
    OublierSource();
}

// The lookup goes through the class's own interface table, and an unknown identifier sets the
// result to null with E_NOINTERFACE. No reference is counted here, in line with _AddRef and
// _Release, which both return -1: holding an interface of this frame does not keep it alive, so a
// holder must drop it before the frame goes.
HRESULT TFrameJournalDesEvenementsAS::QueryInterface(const TGUID& AIID, void** AObj) {
    const TEntreeInterface* entree = ClassType()->ChercherEntreeInterface(AIID);
    *AObj = entree ? entree->Convertir(this) : nullptr;
    return entree ? S_OK : E_NOINTERFACE;
}

void TFrameJournalDesEvenementsAS::InitialiserFrame() {
    TFrameJournalDesEvenements::InitialiserFrame();
    // The console's sessions service: the entity's sessions are the mail's transport, not a
    // service the view can take.
    const Ref<ISessionsClientsHttp> sessions =
        TSingletonDictionnaireExtensions::Get<ISessionsClientsHttp>(true);
    // The first argument makes this frame the view's journal source. FLecteur has existed since
    // the constructor, so a document request made during this call can already be answered.
    Initialiser(this, FCategories, std::nullopt, FEntite->InformationApplication(), sessions.Get(),
                FAttenteJournal.Get());
    FEntite->AbonnerActualisation(this, false);
    // Set only once the subscription has succeeded: if the call above raises, the destructor will
    // not try to cancel a subscription that was never made.
    FAbonne = true;
    // AfficherConfigRapportErreur lets its exceptions through. They stop here so that the journal
    // still opens when the server cannot be reached.
    try {
        AfficherConfigRapportErreur();
    } catch (const Exception&) {
        // Not connected: the next refresh shows it.
    }
}

Ref<IDocumentXml>
TFrameJournalDesEvenementsAS::GetDocumentJournal(TypeCategoriesJournal ACategories,
                                                 int32_t AIndice) {
    return FLecteur->GetDocumentJournal(ACategories, AIndice);
}

Ref<IDocumentXml>
TFrameJournalDesEvenementsAS::GetDocumentExtraction(const TypeDescripteurArticle& ADescripteurs) {
    return FLecteur->GetDocumentExtraction(ADescripteurs);
}

// The box is built in code and owned by the frame, which therefore frees it. Until this method has
// run, CbRapportErreur is null, and AfficherConfigRapportErreur tests for that.
void TFrameJournalDesEvenementsAS::CompleterFrame() {
    CbRapportErreur = Creer<TKtCheckBox>(this);
    CbRapportErreur->SetName(u"CbRapportErreur");
    CbRapportErreur->SetCaption(RS_EnvoyerRapportsErreurs.Texte());
    CbRapportErreur->SetAlign(alTop);
    CbRapportErreur->SetAlignWithMargins(true);
    CbRapportErreur->Margins()->SetLeft(4);
    CbRapportErreur->Margins()->SetTop(4);
    CbRapportErreur->Margins()->SetRight(4);
    CbRapportErreur->Margins()->SetBottom(8);
    CbRapportErreur->SetParent(this);
    // Above the dates' panel.
    TControl* ordre[] = {CbRapportErreur, PanelHaut};
    // Both controls are aligned to the top, so the alignment alone does not say which comes first;
    // the order of the array does.
    OrdonnerControlesAlignes(ordre);
    // Connected last, so none of the property settings above can reach the handler and send a
    // value to the server.
    CbRapportErreur->OnClick = [this](TObject* S) { CbRapportErreurClick(S); };
}

// The listing comes first: if reading the setting raises, the journal has already been refreshed.
// Unlike in InitialiserFrame, the exception goes on to the caller.
void TFrameJournalDesEvenementsAS::Rafraichir() {
    TFrameJournalDesEvenements::Rafraichir();
    AfficherConfigRapportErreur();
}

void TFrameJournalDesEvenementsAS::AfficherConfigRapportErreur() {
    if (!CbRapportErreur || !FEntite) return;
    const Ref<IServiceAdministrationApplicatifServeur> service =
        FEntite->GetService<IServiceAdministrationApplicatifServeur>();
    // The setting is read before the box is touched, so a failed call leaves the box as it was.
    const bool actif = service->GetConfigRapportErreur();
    // An ordinary change of the box would run CbRapportErreurClick and send the value just read
    // back to the server.
    KtRadioCheck::SetCheckedSansEvenement(CbRapportErreur, actif);
}

void TFrameJournalDesEvenementsAS::CbRapportErreurClick(TObject*) {
    // Getting the service is inside the try block too, so a missing service and a failed call end
    // in the same message.
    try {
        FEntite->GetService<IServiceAdministrationApplicatifServeur>()->SetConfigRapportErreur(
            CbRapportErreur->Checked());
    } catch (const Exception&) {
        I_MessageSimple::MessageInformation(RS_ConnexionInterrompue.Texte(), String());
    }
}

TInstanciateurJournalDesEvenements::TInstanciateurJournalDesEvenements(
    TEntiteAdministrable* AEntite, TSessionClientsHttp* AParametreJournal, IAttente* AAttente,
    int32_t ARole)
    : TInstanciateurFrameAS(AEntite), ParametreJournal(AParametreJournal), Attente(AAttente),
      Role(ARole) {}

TInstanciateurJournalDesEvenements::~TInstanciateurJournalDesEvenements() = default;

std::vector<String> TInstanciateurJournalDesEvenements::GetCategories() const {
    return {u"HIST"};
}

TControl* TInstanciateurJournalDesEvenements::CreerFrame(TComponent* AOwner) {
    // GetKeyState returns a negative value while a key is down. Alt (VK_MENU) is recorded as well,
    // although it selects nothing, so that Shift+Ctrl+Alt can be told apart from Shift+Ctrl alone.
    TShiftState etat;
    if (GetKeyState(VK_SHIFT) < 0) etat.Inclure(ssShift);
    if (GetKeyState(VK_CONTROL) < 0) etat.Inclure(ssCtrl);
    if (GetKeyState(VK_MENU) < 0) etat.Inclure(ssAlt);
    return CreerFrameAvecClavier(AOwner, etat);
}

// The key state is a parameter here, so a caller can choose between the two sets of categories
// without the keyboard being involved.
TControl* TInstanciateurJournalDesEvenements::CreerFrameAvecClavier(TComponent* AOwner,
                                                                    TShiftState AEtat) {
    // The base class holds a general entity, while this frame needs a server. Another kind of
    // entity, or none, gives a null result, which the caller has to expect.
    auto* entite = dynamic_cast<TGestionServeurAdministre*>(Entite());
    if (!entite) return nullptr;
    return Creer<TFrameJournalDesEvenementsAS>(
        AOwner, entite, ParametreJournal, Attente.Get(), Role,
        FrameJournalEvenements::CategoriesDemandees(GetCategories(), AEtat));
}
