#include "administration/delegations/ParametresDelegationOidc.h"

#include "administration/delegations/ElementsXmlDelegation.h"
#include "administration/delegations/InterpreteurOidc.h"
#include "administration/delegations/ReconnaissancePremiereConnexion.h"
#include "foundation/system/OffuscationMemoire.h"
#include "platform/rtl/Aleatoire.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/DomXml.h"
#include "serialization/xml/XMLUtils.h"

#include <utility>

namespace {

// The manager's subscriber of one OpenID Connect settings object: a plain pointer back, so
// that no cycle keeps the settings alive.
class TAbonneNotificationsMiseAJour : public TObjetInterfacable,
                                      public virtual INotifMiseAJourFichier {
    KT_CLASSE(TAbonneNotificationsMiseAJour, TObjetInterfacable)
public:
    explicit TAbonneNotificationsMiseAJour(TParametresDelegationOidc* AParametres)
        : TObjetInterfacable(true), FParametres(AParametres) {}

    bool SurReponse(const TGUID& AIdFichier, bool AModifie) override {
        return FParametres->SurFichierMisAJour(AIdFichier, AModifie);
    }
    // A failed download changes nothing.
    bool SurErreur(const TGUID& AIdFichier) override {
        return AIdFichier == FParametres->GetId() || AIdFichier == FParametres->IdFichierJwks();
    }

private:
    TParametresDelegationOidc* FParametres;
};

using ElementsXmlDelegation::AjouterElementTexte;
using ElementsXmlDelegation::ElementFils;
using ElementsXmlDelegation::LireBooleen;
using ElementsXmlDelegation::TexteBooleen;
using ElementsXmlDelegation::TexteFils;

// Decimal digits only, within 32 bits; anything else is 0.
uint32_t LireModele(const String& ATexte) {
    if (ATexte.empty() || ATexte.size() > 10) return 0;
    uint64_t valeur = 0;
    for (const Char c : ATexte) {
        if (c < u'0' || c > u'9') return 0;
        valeur = valeur * 10 + static_cast<uint64_t>(c - u'0');
    }
    return valeur > UINT32_MAX ? 0 : static_cast<uint32_t>(valeur);
}

Ref<IReconnaissancePremiereConnexion> NouvelleReconnaissance() {
    return Ref<IReconnaissancePremiereConnexion>(Creer<TReconnaissancePremiereConnexion>());
}

// The module's collaborators: nothing in the console fills them.
Ref<IGestionnaireMiseAjourFichiers> gGestionnaireFichiers;
Ref<IFournisseurEmplacement> gFournisseurEmplacement;

} // namespace

KT_DEFINIR_CLASSE(TAbonneNotificationsMiseAJour, TObjetInterfacable, INotifMiseAJourFichier)
KT_DEFINIR_CLASSE(TParametresDelegationOidc, TParametresDelegationAuthentification,
                  IParametresDelegationAuthentificationOidc, IConfigurationServeurAutorisationsOIDC)
KT_DEFINIR_CLASSE(TInstanciateurParametresDelegationOidc, TCustomInstanciateur,
                  IInstanciateurParametresDelegationAuthentification)

// --- TParametresDelegationOidc ----------------------------------------------------------

TParametresDelegationOidc::TParametresDelegationOidc(IAccesseurEspacesModesDeLogin* AAccesseur)
    : TParametresDelegationOidc(AAccesseur, TGUID{}, String(), TGUID{}, nullptr, nullptr) {}

TParametresDelegationOidc::TParametresDelegationOidc(IAccesseurEspacesModesDeLogin* AAccesseur,
                                                     const TGUID& AId, const String& ANom,
                                                     const TGUID& AIdSourceIdentifiant,
                                                     IGestionnaireMiseAjourFichiers* AGestionnaire,
                                                     IFournisseurEmplacement* AEmplacement)
    : TParametresDelegationAuthentification(AAccesseur), FGestionnaireFichiers(AGestionnaire),
      FFournisseurEmplacement(AEmplacement), FIdFichierJwks(plateforme::NouveauGuid()) {
    FProtocole = daOidc;
    FId = AId;
    FNom = ANom;
    FIdSourceIdentifiant = AIdSourceIdentifiant;
    FAbonne = Ref<INotifMiseAJourFichier>(Creer<TAbonneNotificationsMiseAJour>(this));
    if (FGestionnaireFichiers) FGestionnaireFichiers->Abonner(FAbonne.Get());
    DeclarerFichiers();
    FReconnaissancePremiereConnexion = NouvelleReconnaissance();
}

TParametresDelegationOidc::~TParametresDelegationOidc() {
    if (FGestionnaireFichiers && FAbonne) FGestionnaireFichiers->Desabonner(FAbonne.Get());
}

void TParametresDelegationOidc::DeclarerInstanciateurs(IInterfaceExtensible* AMetaInfo) {
    AMetaInfo->Etendre(IInstanciateur::IID, Creer<TInstanciateurParametresDelegationOidc>());
}

void TParametresDelegationOidc::DeclarerFichiers() {
    if (!FGestionnaireFichiers || !FFournisseurEmplacement || FId == TGUID{}) return;
    const String emplacement = FFournisseurEmplacement->Emplacement();
    const String id = GUIDToString(FId);
    FGestionnaireFichiers->DeclarerFichier(FId, u"oidc_" + id + u".json", emplacement, 0, 0, false,
                                           true);
    // Named after the settings' Id too, not after the key set's own identifier.
    FGestionnaireFichiers->DeclarerFichier(FIdFichierJwks, u"oidc_jwks_" + id + u".json",
                                           emplacement, 0, 0, false, true);
}

void TParametresDelegationOidc::InterpreterWellKnown() {
    TypeResultatInterpretationWellKnown resultat =
        TInterpreteurOidc::InterpreterWellKnown(FFichierWellKnown, FURLWellKnown);
    FIssuer = std::move(resultat.Issuer);
    FUserInfoEndPoint = std::move(resultat.UserInfoEndPoint);
    FJwksUri = std::move(resultat.JwksUri);
    FUrlLogout = std::move(resultat.UrlLogout);
    FClaims = std::move(resultat.Claims);
    FServeurContacte = resultat.ServeurContacte;
    if (!FGestionnaireFichiers) return;
    // The key set follows the discovery document.
    if (!FJwksUri.empty()) {
        FGestionnaireFichiers->AffecterUrls(FIdFichierJwks, {FJwksUri});
        FGestionnaireFichiers->MettreAJourMaintenant(FIdFichierJwks);
    } else {
        FGestionnaireFichiers->AffecterUrls(FIdFichierJwks, {});
    }
}

void TParametresDelegationOidc::InterpreterJwks() {
    // The keys are tied to the issuer whose discovery document named the set.
    FJwks = TInterpreteurOidc::InterpreterJwks(FFichierJwks, FJwksUri, FIssuer);
}

bool TParametresDelegationOidc::SurFichierMisAJour(const TGUID& AIdFichier, bool AModifie) {
    if (AIdFichier == FId) {
        const bool etaitVide = FFichierWellKnown.empty();
        FFichierWellKnown =
            FGestionnaireFichiers ? FGestionnaireFichiers->NomFichierLocal(FId) : String();
        if (etaitVide || AModifie)
            InterpreterWellKnown();
        else
            FServeurContacte = scs_Contacte;
        return true;
    }
    if (AIdFichier == FIdFichierJwks) {
        const bool etaitVide = FFichierJwks.empty();
        FFichierJwks = FGestionnaireFichiers
                           ? FGestionnaireFichiers->NomFichierLocal(FIdFichierJwks)
                           : String();
        if (etaitVide || AModifie) InterpreterJwks();
        return true;
    }
    return false;
}

void TParametresDelegationOidc::Serialiser(IFormatter* AFormateur,
                                           TypeClasseFormatSerialisation AFormat) {
    TParametresDelegationAuthentification::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireString(FURLWellKnown);
    AFormateur->EcrireCardinal(FIDModeleConfig);
    AFormateur->EcrireBoolean(FLoginDirect);
    AFormateur->EcrireBoolean(FDirectToutLeTemps);
    AFormateur->EcrireBoolean(FDirectPasDeReponse);
    TFSTout::Classe()->Serialiser(FReconnaissancePremiereConnexion.Get(), AFormateur);
}

void TParametresDelegationOidc::Deserialiser(IFormatter* AFormateur,
                                             TypeClasseFormatSerialisation AFormat) {
    // A stream cut short in our part loses nothing.
    DeserialiserSansPerte(AFormateur, AFormat, [this, AFormateur] {
        String url = AFormateur->LireString();
        const uint32_t modele = AFormateur->LireCardinal();
        const bool loginDirect = AFormateur->LireBoolean();
        const bool toutLeTemps = AFormateur->LireBoolean();
        const bool pasDeReponse = AFormateur->LireBoolean();
        // Read into a new object first, then into the one held (which others may share).
        Ref<IReconnaissancePremiereConnexion> reconnaissance = NouvelleReconnaissance();
        TFSTout::Classe()->Deserialiser(reconnaissance.Get(), AFormateur);
        FURLWellKnown = std::move(url);
        FIDModeleConfig = modele;
        FLoginDirect = loginDirect;
        FDirectToutLeTemps = toutLeTemps;
        FDirectPasDeReponse = pasDeReponse;
        FReconnaissancePremiereConnexion->SetModePremiereConnexion(
            reconnaissance->GetModePremiereConnexion());
        FReconnaissancePremiereConnexion->SetNomsAttributs(reconnaissance->GetNomsAttributs());
        FReconnaissancePremiereConnexion->SetFiltresCategories(
            reconnaissance->GetFiltresCategories());
        FReconnaissancePremiereConnexion->SetIdentifiantIntegrateur(
            reconnaissance->GetIdentifiantIntegrateur());
    });
}

void TParametresDelegationOidc::SerialiserDansXml(IElementXml* AElement, bool AComplet) {
    TParametresDelegationAuthentification::SerialiserDansXml(AElement, AComplet);
    if (!AComplet) return;
    AjouterElementTexte(AElement, u"IDModeleConfig", UIntToStr(FIDModeleConfig));
    AjouterElementTexte(AElement, u"URLWellKnown", FURLWellKnown);
    FReconnaissancePremiereConnexion->SerialiserDansXml(AElement);
    AjouterElementTexte(AElement, u"LoginDirect", TexteBooleen(FLoginDirect));
    AjouterElementTexte(AElement, u"LoginDirectToutLeTemps", TexteBooleen(FDirectToutLeTemps));
    AjouterElementTexte(AElement, u"LoginDirectPasDeReponse", TexteBooleen(FDirectPasDeReponse));
}

bool TParametresDelegationOidc::DeserialiserDepuisXml(IElementXml* AElement, int32_t AVersion) {
    // The base raises before changing anything; the rest cannot raise until the files are read.
    const bool resultat =
        TParametresDelegationAuthentification::DeserialiserDepuisXml(AElement, AVersion);
    FIDModeleConfig = LireModele(TexteFils(AElement, u"IDModeleConfig"));
    FURLWellKnown = TexteFils(AElement, u"URLWellKnown");
    FReconnaissancePremiereConnexion->DeserialiserDepuisXml(AElement);
    FLoginDirect = LireBooleen(TexteFils(AElement, u"LoginDirect"));
    FDirectToutLeTemps = LireBooleen(TexteFils(AElement, u"LoginDirectToutLeTemps"));
    FDirectPasDeReponse = LireBooleen(TexteFils(AElement, u"LoginDirectPasDeReponse"));
    if (!FURLWellKnown.empty() && FGestionnaireFichiers) {
        FGestionnaireFichiers->AffecterUrl(FId, FURLWellKnown);
        FFichierWellKnown = FGestionnaireFichiers->NomFichierLocal(FId);
        FFichierJwks = FGestionnaireFichiers->NomFichierLocal(FIdFichierJwks);
        if (!FFichierWellKnown.empty()) InterpreterWellKnown();
        if (!FFichierJwks.empty()) InterpreterJwks();
    }
    return resultat;
}

bool TParametresDelegationOidc::EstEgal(IParametresDelegationAuthentification* AAutre) {
    if (!TParametresDelegationAuthentification::EstEgal(AAutre)) return false;
    Ref<IParametresDelegationAuthentificationOidc> autre;
    if (!Supports<IParametresDelegationAuthentificationOidc>(AAutre, autre)) return false;
    return autre->GetIDModeleConfig() == FIDModeleConfig;
}

void TParametresDelegationOidc::CopierDepuis(IParametresDelegationAuthentification* ASource) {
    TParametresDelegationAuthentification::CopierDepuis(ASource);
    Ref<IParametresDelegationAuthentificationOidc> source;
    if (!Supports<IParametresDelegationAuthentificationOidc>(ASource, source)) return;
    DeclarerFichiers();
    FURLWellKnown = source->GetUrlWellKnown();
    FIDModeleConfig = source->GetIDModeleConfig();
    FLoginDirect = source->GetLoginDirect();
    FDirectToutLeTemps = source->GetDirectToutLeTemps();
    FDirectPasDeReponse = source->GetDirectPasDeReponse();
    // Shared, not copied: callers rely on it.
    if (Ref<IReconnaissancePremiereConnexion> reconnaissance =
            source->GetReconnaissancePremiereConnexion())
        FReconnaissancePremiereConnexion = reconnaissance;
    FFichierWellKnown.clear();
    FFichierJwks.clear();
    if (!FURLWellKnown.empty() && FGestionnaireFichiers) {
        FGestionnaireFichiers->AffecterUrls(FId, {FURLWellKnown});
        FGestionnaireFichiers->MettreAJourMaintenant(FId);
        FFichierWellKnown = FGestionnaireFichiers->NomFichierLocal(FId);
        FFichierJwks = FGestionnaireFichiers->NomFichierLocal(FIdFichierJwks);
    }
    InterpreterWellKnown();
    InterpreterJwks();
}

void TParametresDelegationOidc::SetUrlWellKnown(const String& AUrl) {
    if (AUrl == FURLWellKnown) return;
    if (FGestionnaireFichiers) {
        if (!AUrl.empty()) {
            FServeurContacte = scs_EnCours;
            FGestionnaireFichiers->AffecterUrls(FId, {AUrl});
            FGestionnaireFichiers->MettreAJourMaintenant(FId);
        } else {
            FGestionnaireFichiers->AffecterUrls(FId, {});
        }
    }
    FURLWellKnown = AUrl;
    if (!AUrl.empty()) return;
    FFichierWellKnown.clear();
    FFichierJwks.clear();
    InterpreterWellKnown();
    InterpreterJwks();
}

Ref<IReconnaissancePremiereConnexion>
TParametresDelegationOidc::GetReconnaissancePremiereConnexion() {
    return FReconnaissancePremiereConnexion;
}

void TParametresDelegationOidc::SetReconnaissancePremiereConnexion(
    IReconnaissancePremiereConnexion* AReconnaissance) {
    // The settings always hold one.
    if (AReconnaissance != nullptr) FReconnaissancePremiereConnexion = AReconnaissance;
}

TypeMotDePasseOffusque TParametresDelegationOidc::GetSecretClient() {
    return TypeMotDePasseOffusque();
}

String TParametresDelegationOidc::GetIdentifiantSource() {
    return GUIDToString(FIdSourceIdentifiant);
}

// --- TInstanciateurParametresDelegationOidc ---------------------------------------------

TInstanciateurParametresDelegationOidc::TInstanciateurParametresDelegationOidc(
    IAccesseurEspacesModesDeLogin* AAccesseur)
    : TCustomInstanciateur(TParametresDelegationOidc::ClassInfo()), FAccesseur(AAccesseur) {}

TInstanciateurParametresDelegationOidc::~TInstanciateurParametresDelegationOidc() = default;

TObject* TInstanciateurParametresDelegationOidc::Instancier() {
    return Creer<TParametresDelegationOidc>();
}

Ref<IParametresDelegationAuthentification>
TInstanciateurParametresDelegationOidc::Instancier(const TGUID& AId, const String& ANom,
                                                   const TGUID& AIdSourceIdentifiant) {
    Ref<TParametresDelegationOidc> parametres(Creer<TParametresDelegationOidc>(
        FAccesseur.Get(), AId, ANom, AIdSourceIdentifiant, gGestionnaireFichiers.Get(),
        gFournisseurEmplacement.Get()));
    return Interroger<IParametresDelegationAuthentification>(
        static_cast<IParametresDelegationAuthentificationOidc*>(parametres.Get()));
}
