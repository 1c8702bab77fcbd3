#include "administration/confighttp/VerificationAccesInternet.h"

#include "CommunProduits/Affichage/base/KtFormeReference.h"
#include "CommunProduits/Affichage/dialogs/KtFichePatience.h"
#include "CommunProduits/Affichage/html/KtHTMLViewer.h"
#include "administration/confighttp/InformationProblemeInternet.h"
#include "application/I_MessageSimple.h"
#include "foundation/declarations/I_InformationApplication.h"
#include "foundation/declarations/KtPatience.h"
#include "foundation/objects/DictionnaireExtensions.h"
#include "http/client/I_SessionsClientsHttp.h"
#include "http/client/Type_ResultatTestConfigClientsHttp.h"
#include "platform/rtl/Exceptions.h"
#include "platform/system/ParametresProcessus.h"

KT_CHAINE_RESSOURCE(RS_TitreConnexionInternet, u"Vérification de la connexion Internet");

namespace VerificationAccesInternet {

namespace {

// The advice box's viewer: its text's size, within these bounds.
constexpr int32_t KLargeurConseils = 550;
constexpr int32_t KHauteurMaxConseils = 400;

// The running executable's file name, without its folder.
String NomProcessus() {
    String nom = plateforme::ParamStr(0);
    const size_t barre = nom.find_last_of(u"/\\");
    if (barre != String::npos) nom.erase(0, barre + 1);
    return nom;
}

// The application's display name; without the application service, the executable's name
// without its extension, as the message boxes say it.
String NomApplication() {
    if (Ref<IInformationApplication> info =
            TSingletonDictionnaireExtensions::Get<IInformationApplication>(true))
        return info->GetLibelleApplication();
    String nom = NomProcessus();
    const size_t point = nom.rfind(u'.');
    if (point != String::npos && point > 0) nom.erase(point);
    return nom;
}

// The configuration in force, tested under a progress shown meanwhile.
TypeTabResultatsTestsConfigClientsHttp Tester(ISessionsClientsHttp* ASessions, IAttente* AAttente) {
    TypeTabResultatsTestsConfigClientsHttp resultats;
    const KtFichePatience::TProgressionInfinie progression(RS_TitreConnexionInternet);
    ASessions->TesterConfig(resultats, AAttente);
    return resultats;
}

// The viewer goes first: the box would free it with its other children.
struct TConseils {
    TKtHTMLViewer* Vue = nullptr;
    TKtInformationProblemeInternet* Boite = nullptr;
    ~TConseils() {
        if (Vue) {
            Vue->SetParent(nullptr);
            Vue->Free();
        }
        if (Boite) Boite->Free();
    }
};

// The advice shown; true when the user asked for the configuration window.
bool ConseillerUtilisateur(TCustomForm* AReference) {
    TConseils conseils;
    conseils.Vue = Creer<TKtHTMLViewer>(nullptr);
    conseils.Vue->DefinirTailleAuto(KLargeurConseils, KHauteurMaxConseils);
    conseils.Boite = Creer<TKtInformationProblemeInternet>(AReference, conseils.Vue);
    TKtInformationProblemeInternet* boite = conseils.Boite;
    conseils.Vue->OnBeforeBrowse = [boite](TObject* ASender, THtmlContent* AHC, bool& AExecute) {
        boite->AvantNavigation(ASender, AHC, AExecute);
    };
    conseils.Vue->SetHTMLString(
        Type_ResultatTestConfigClientsHttp::TexteAVerifier(NomApplication(), NomProcessus()));
    boite->SetMiseEnAttente(false);
    boite->AjusterTaille(false);
    boite->Afficher(true);
    return boite->OuvrirConfigHttp();
}

// Access is established when some https test address reached a web server; the advice may
// open the configuration window, after which any failed address means no access.
void Verifier(ISessionsClientsHttp* ASessions, IAttente* AAttente,
              TypeOptionsVerificationAccesInternet AOptions, bool& AAcces) {
    TCustomForm* reference = TrouverFormeReference(nullptr);
    const TypeTabResultatsTestsConfigClientsHttp resultats = Tester(ASessions, AAttente);
    if (Type_ResultatTestConfigClientsHttp::AAccesHttpsServeur(resultats)) {
        AAcces = true;
        if (AOptions.Contient(ovaiAnnoncerSucces))
            I_MessageSimple::AfficherMessageSimple(
                true, Type_ResultatTestConfigClientsHttp::TexteAccesAInternet(NomApplication()),
                String(), tmsInformationSimple, bmsValider, nullptr, false, true, 0, 0);
        return;
    }
    if (!ConseillerUtilisateur(reference)) return;
    Ref<ISessionsClientsHttpAppGraphique> graphique;
    if (!Supports(static_cast<IInterface*>(ASessions), graphique))
        throw EIntfCastError(plateforme::RS_InterfaceNonSupportee);
    graphique->AfficherFicheConfig(reference, AAttente, true);
    AAcces = !Type_ResultatTestConfigClientsHttp::AEchecCommunication(Tester(ASessions, AAttente));
}

void MontrerErreur(const String& AMessage) {
    I_MessageSimple::AfficherMessageSimple(true, AMessage, String(), tmsInformation, bmsValider,
                                           nullptr, false, true, 0, 0);
}

// What AAction raises is shown with its message, as an information box.
void SansException(const std::function<void()>& AAction) {
    try {
        AAction();
    } catch (const Exception& e) {
        MontrerErreur(e.Message);
    } catch (const std::exception& e) {
        MontrerErreur(plateforme::DeUtf8(e.what()));
    }
}

} // namespace

bool VerifierAccesInternet(ISessionsClientsHttp* ASessions, IAttente* AAttente,
                           TypeOptionsVerificationAccesInternet AOptions,
                           const std::function<void()>& ASurSucces) {
    bool acces = false;
    SansException([&] { Verifier(ASessions, AAttente, AOptions, acces); });
    // Whenever the answer is True, even when a box failed once access was known.
    if (acces && ASurSucces) SansException(ASurSucces);
    return acces;
}

} // namespace VerificationAccesInternet
