#include "administration/delegations/ParametresDelegationSaml.h"

#include "administration/delegations/InterpreteurMetadataSaml.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/DomXml.h"
#include "windows/Certificat.h"

#include <utility>

KT_DEFINIR_CLASSE(TParametresDelegationSaml, TParametresDelegationAuthentification,
                  IAlimentationMetadata, IParametresDelegationAuthentificationSaml)
KT_DEFINIR_CLASSE(TInstanciateurParametresDelegationSaml, TCustomInstanciateur,
                  IInstanciateurParametresDelegationAuthentification)

namespace {

String TexteBooleen(bool AValeur) {
    return AValeur ? String(u"true") : String(u"false");
}

// "true" or "1"; anything else, or no element, is false.
bool LireBooleen(const String& ATexte) {
    return ATexte == u"true" || ATexte == u"1";
}

Ref<IElementXml> ElementFils(IElementXml* AElement, std::u16string_view ANom) {
    for (Ref<INoeudXml> fils = AElement->PremierFils(); fils; fils = fils->Suivant()) {
        if (fils->TypeNoeud() != TypeNoeudXml::Element || fils->NomNoeud() != ANom) continue;
        return Interroger<IElementXml>(fils);
    }
    return nullptr;
}

String TexteFils(IElementXml* AElement, std::u16string_view ANom) {
    Ref<IElementXml> fils = ElementFils(AElement, ANom);
    return fils ? fils->Texte() : String();
}

void AjouterElementTexte(IElementXml* AElement, const String& ANom, const String& ATexte) {
    Ref<IElementXml> fils = AElement->DocumentProprietaire()->CreerElement(ANom);
    fils->AffecterTexteNoeud(ATexte);
    AElement->AjouterFils(fils);
}

// The module's collaborators: nothing in the console fills them.
Ref<IGestionnaireMiseAjourFichiers> gGestionnaireFichiers;
Ref<IFournisseurEmplacement> gFournisseurEmplacement;

} // namespace

TAbonneNotificationsMiseAJour::TAbonneNotificationsMiseAJour(
    IParametresDelegationAuthentification* AParametres, TSurFichierMisAJour ASurFichierMisAJour)
    : TObjetInterfacable(true), FParametres(AParametres),
      FSurFichierMisAJour(std::move(ASurFichierMisAJour)) {}

TAbonneNotificationsMiseAJour::~TAbonneNotificationsMiseAJour() = default;

bool TAbonneNotificationsMiseAJour::SurReponse(const TGUID& AIdFichier, bool AModifie) {
    if (AIdFichier != FParametres->GetId()) return false;
    FSurFichierMisAJour(AModifie);
    return true;
}

bool TAbonneNotificationsMiseAJour::SurErreur(const TGUID& AIdFichier) {
    return AIdFichier == FParametres->GetId();
}

KT_DEFINIR_CLASSE(TAbonneNotificationsMiseAJour, TObjetInterfacable, INotifMiseAJourFichier)

// --- TParametresDelegationSaml ----------------------------------------------------------

TParametresDelegationSaml::TParametresDelegationSaml(IAccesseurEspacesModesDeLogin* AAccesseur,
                                                     IFournisseurUrlSecondaires* AUrlSecondaires)
    : TParametresDelegationAuthentification(AAccesseur),
      FFournisseurUrlSecondaires(AUrlSecondaires) {
    FProtocole = daSAML;
}

TParametresDelegationSaml::TParametresDelegationSaml(IAccesseurEspacesModesDeLogin* AAccesseur,
                                                     const TGUID& AId, const String& ANom,
                                                     const TGUID& AIdSourceIdentifiant,
                                                     IGestionnaireMiseAjourFichiers* AGestionnaire,
                                                     IFournisseurEmplacement* AEmplacement,
                                                     IFournisseurUrlSecondaires* AUrlSecondaires)
    : TParametresDelegationSaml(AAccesseur, AUrlSecondaires) {
    FId = AId;
    FNom = ANom;
    FIdSourceIdentifiant = AIdSourceIdentifiant;
    FGestionnaireFichiers = AGestionnaire;
    FFournisseurEmplacement = AEmplacement;
    FAbonne = Ref<INotifMiseAJourFichier>(Creer<TAbonneNotificationsMiseAJour>(
        static_cast<IParametresDelegationAuthentificationSaml*>(this),
        [this](bool AModifie) { SurFichierMisAJour(AModifie); }));
    if (FGestionnaireFichiers) FGestionnaireFichiers->Abonner(FAbonne.Get());
    DeclarerFichier();
}

TParametresDelegationSaml::~TParametresDelegationSaml() {
    if (FGestionnaireFichiers && FAbonne) FGestionnaireFichiers->Desabonner(FAbonne.Get());
}

void TParametresDelegationSaml::DeclarerFichier() {
    if (!FFournisseurEmplacement) return;
    const String emplacement = FFournisseurEmplacement->Emplacement();
    if (!FGestionnaireFichiers || FId == TGUID{}) return;
    FGestionnaireFichiers->DeclarerFichier(FId, u"saml_" + GUIDToString(FId) + u".xml", emplacement,
                                           0, 0, false, true);
}

void TParametresDelegationSaml::DeclarerInstanciateurs(IInterfaceExtensible* AMetaInfo) {
    AMetaInfo->Etendre(IInstanciateur::IID, Creer<TInstanciateurParametresDelegationSaml>());
}

void TParametresDelegationSaml::SurFichierMisAJour(bool AModifie) {
    const bool etaitVide = FFichierMetadata.empty();
    FFichierMetadata =
        FGestionnaireFichiers ? FGestionnaireFichiers->NomFichierLocal(FId) : String();
    if (etaitVide || AModifie)
        Interpreter();
    else
        FServeurContacte = scs_Contacte;
}

void TParametresDelegationSaml::Serialiser(IFormatter* AFormateur,
                                           TypeClasseFormatSerialisation AFormat) {
    TParametresDelegationAuthentification::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireString(FURLMetadataServeur);
    AFormateur->EcrireString(FUrlLogin);
    AFormateur->EcrireString(FIdentifiantUnique);
    AFormateur->EcrireBoolean(FLoginDirect);
    AFormateur->EcrireBoolean(FDirectToutLeTemps);
    AFormateur->EcrireBoolean(FDirectPasDeReponse);
    AFormateur->EcrireBoolean(FAccesInvite);
}

void TParametresDelegationSaml::Deserialiser(IFormatter* AFormateur,
                                             TypeClasseFormatSerialisation AFormat) {
    // The base reads into locals too, but assigns before our part is read: keep a copy of
    // what it changes so that a stream cut short in our part loses nothing.
    const TypeDelegationAuthentification protocole = FProtocole;
    const TGUID id = FId;
    const String nom = FNom;
    const TGUID idSource = FIdSourceIdentifiant;
    const String entityId = FEntityIdForce;
    const bool entityIdActif = FEntityIdForceActif;
    try {
        TParametresDelegationAuthentification::Deserialiser(AFormateur, AFormat);
        String urlMetadata = AFormateur->LireString();
        String urlLogin = AFormateur->LireString();
        String identifiant = AFormateur->LireString();
        const bool loginDirect = AFormateur->LireBoolean();
        const bool toutLeTemps = AFormateur->LireBoolean();
        const bool pasDeReponse = AFormateur->LireBoolean();
        const bool accesInvite = AFormateur->LireBoolean();
        FURLMetadataServeur = std::move(urlMetadata);
        FUrlLogin = std::move(urlLogin);
        FIdentifiantUnique = std::move(identifiant);
        FLoginDirect = loginDirect;
        FDirectToutLeTemps = toutLeTemps;
        FDirectPasDeReponse = pasDeReponse;
        FAccesInvite = accesInvite;
    } catch (...) {
        FProtocole = protocole;
        FId = id;
        FNom = nom;
        FIdSourceIdentifiant = idSource;
        FEntityIdForce = entityId;
        FEntityIdForceActif = entityIdActif;
        throw;
    }
}

void TParametresDelegationSaml::SerialiserDansXml(IElementXml* AElement, bool AComplet) {
    TParametresDelegationAuthentification::SerialiserDansXml(AElement, AComplet);
    if (!AComplet) return;
    AjouterElementTexte(AElement, u"URLMetadataServeur", FURLMetadataServeur);
    AjouterElementTexte(AElement, u"LoginDirect", TexteBooleen(FLoginDirect));
    AjouterElementTexte(AElement, u"LoginDirectToutLeTemps", TexteBooleen(FDirectToutLeTemps));
    AjouterElementTexte(AElement, u"LoginDirectPasDeReponse", TexteBooleen(FDirectPasDeReponse));
    AjouterElementTexte(AElement, u"IdentifiantUnique", FIdentifiantUnique);
    AjouterElementTexte(AElement, u"AccesInvite", TexteBooleen(FAccesInvite));
}

bool TParametresDelegationSaml::DeserialiserDepuisXml(IElementXml* AElement, int32_t AVersion) {
    // The base raises before changing anything; ours cannot raise.
    const bool resultat =
        TParametresDelegationAuthentification::DeserialiserDepuisXml(AElement, AVersion);
    FURLMetadataServeur = TexteFils(AElement, u"URLMetadataServeur");
    FLoginDirect = LireBooleen(TexteFils(AElement, u"LoginDirect"));
    FDirectToutLeTemps = LireBooleen(TexteFils(AElement, u"LoginDirectToutLeTemps"));
    FDirectPasDeReponse = LireBooleen(TexteFils(AElement, u"LoginDirectPasDeReponse"));
    FIdentifiantUnique = TexteFils(AElement, u"IdentifiantUnique");
    FAccesInvite = LireBooleen(TexteFils(AElement, u"AccesInvite"));
    if (!FURLMetadataServeur.empty() && FGestionnaireFichiers) {
        FGestionnaireFichiers->AffecterUrl(FId, FURLMetadataServeur);
        FFichierMetadata = FGestionnaireFichiers->NomFichierLocal(FId);
        if (!FFichierMetadata.empty()) Interpreter();
    }
    return resultat;
}

void TParametresDelegationSaml::CopierDepuis(IParametresDelegationAuthentification* ASource) {
    TParametresDelegationAuthentification::CopierDepuis(ASource);
    Ref<IParametresDelegationAuthentificationSaml> source;
    if (!Supports<IParametresDelegationAuthentificationSaml>(ASource, source)) return;
    DeclarerFichier();
    FURLMetadataServeur = source->GetUrlMetadataServeur();
    FIdentifiantUnique = source->GetIdentifiantUnique();
    FLoginDirect = source->GetLoginDirect();
    FDirectToutLeTemps = source->GetDirectToutLeTemps();
    FDirectPasDeReponse = source->GetDirectPasDeReponse();
    FAccesInvite = source->GetAccesInvite();
    FFichierMetadata.clear();
    if (!FURLMetadataServeur.empty() && FGestionnaireFichiers) {
        FGestionnaireFichiers->AffecterUrls(FId, {FURLMetadataServeur});
        FGestionnaireFichiers->MettreAJourMaintenant(FId);
        FFichierMetadata = FGestionnaireFichiers->NomFichierLocal(FId);
    }
    Interpreter();
}

void TParametresDelegationSaml::SetUrlMetadataServeur(const String& AUrl) {
    if (AUrl == FURLMetadataServeur) return;
    if (FGestionnaireFichiers) {
        if (!AUrl.empty()) {
            FServeurContacte = scs_EnCours;
            FGestionnaireFichiers->AffecterUrls(FId, {AUrl});
            FGestionnaireFichiers->MettreAJourMaintenant(FId);
        } else {
            FGestionnaireFichiers->AffecterUrls(FId, {});
        }
    }
    FURLMetadataServeur = AUrl;
    if (AUrl.empty()) {
        FFichierMetadata.clear();
        Interpreter();
    }
}

void TParametresDelegationSaml::Interpreter() {
    TResultatInterpretationMetadata resultat =
        TInterpreteurMetadataSaml::Interpreter(FFichierMetadata, FURLMetadataServeur);
    FUrlLogin = std::move(resultat.UrlLogin);
    FClaims = std::move(resultat.Claims);
    FServeurContacte = resultat.ServeurWsFedContacte;
    FCertificatsSignature = std::move(resultat.CertificatsSignature);
}

void TParametresDelegationSaml::AlimenterMetadata(const Ref<IElementXml>& AParent,
                                                  const Ref<ICertificat>& ACertificat) {
    std::vector<String> urls;
    if (FFournisseurUrlSecondaires)
        for (const String& url : FFournisseurUrlSecondaires->UrlSecondaires())
            urls.push_back(url);
    MetadataFederation::AlimenterMetadataSaml(AParent, urls, ACertificat);
}

// --- TInstanciateurParametresDelegationSaml ---------------------------------------------

TInstanciateurParametresDelegationSaml::TInstanciateurParametresDelegationSaml(
    IAccesseurEspacesModesDeLogin* AAccesseur)
    : TCustomInstanciateur(TParametresDelegationSaml::ClassInfo()), FAccesseur(AAccesseur) {}

TInstanciateurParametresDelegationSaml::~TInstanciateurParametresDelegationSaml() = default;

TObject* TInstanciateurParametresDelegationSaml::Instancier() {
    return Creer<TParametresDelegationSaml>();
}

Ref<IParametresDelegationAuthentification>
TInstanciateurParametresDelegationSaml::Instancier(const TGUID& AId, const String& ANom,
                                                   const TGUID& AIdSourceIdentifiant) {
    Ref<IFournisseurUrlSecondaires> urls = FournisseurUrlSecondaires();
    Ref<TParametresDelegationSaml> parametres(Creer<TParametresDelegationSaml>(
        FAccesseur.Get(), AId, ANom, AIdSourceIdentifiant, gGestionnaireFichiers.Get(),
        gFournisseurEmplacement.Get(), urls.Get()));
    return Interroger<IParametresDelegationAuthentification>(
        static_cast<IParametresDelegationAuthentificationSaml*>(parametres.Get()));
}
