#include "administration/delegations/ParametresDelegationSaml.h"

#include "administration/delegations/ElementsXmlDelegation.h"
#include "administration/delegations/InterpreteurMetadataSaml.h"
#include "administration/delegations/MetadataFederation.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/DomXml.h"
#include "windows/Certificat.h"

#include <utility>

KT_DEFINIR_CLASSE(TParametresDelegationSaml, TParametresDelegationAvecMetadata,
                  IAlimentationMetadata, IParametresDelegationAuthentificationSaml)
KT_DEFINIR_CLASSE(TInstanciateurParametresDelegationSaml, TCustomInstanciateur,
                  IInstanciateurParametresDelegationAuthentification)

namespace {

using ElementsXmlDelegation::AjouterElementTexte;
using ElementsXmlDelegation::ElementFils;
using ElementsXmlDelegation::LireBooleen;
using ElementsXmlDelegation::TexteBooleen;
using ElementsXmlDelegation::TexteFils;

// The module's collaborators: nothing in the console fills them.
Ref<IGestionnaireMiseAjourFichiers> gGestionnaireFichiers;
Ref<IFournisseurEmplacement> gFournisseurEmplacement;

} // namespace

// --- TParametresDelegationSaml ----------------------------------------------------------

TParametresDelegationSaml::TParametresDelegationSaml(IAccesseurEspacesModesDeLogin* AAccesseur,
                                                     IFournisseurUrlSecondaires* AUrlSecondaires)
    : TParametresDelegationAvecMetadata(AAccesseur, AUrlSecondaires, u"saml_") {
    FProtocole = daSAML;
}

TParametresDelegationSaml::TParametresDelegationSaml(IAccesseurEspacesModesDeLogin* AAccesseur,
                                                     const TGUID& AId, const String& ANom,
                                                     const TGUID& AIdSourceIdentifiant,
                                                     IGestionnaireMiseAjourFichiers* AGestionnaire,
                                                     IFournisseurEmplacement* AEmplacement,
                                                     IFournisseurUrlSecondaires* AUrlSecondaires)
    : TParametresDelegationSaml(AAccesseur, AUrlSecondaires) {
    Identifier(static_cast<IParametresDelegationAuthentificationSaml*>(this), AId, ANom,
               AIdSourceIdentifiant, AGestionnaire, AEmplacement);
}

TParametresDelegationSaml::~TParametresDelegationSaml() = default;

void TParametresDelegationSaml::DeclarerInstanciateurs(IInterfaceExtensible* AMetaInfo) {
    AMetaInfo->Etendre(IInstanciateur::IID, Creer<TInstanciateurParametresDelegationSaml>());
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
    // A stream cut short in our part loses nothing.
    DeserialiserSansPerte(AFormateur, AFormat, [this, AFormateur] {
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
    });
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
    SuivreUrlLue(FURLMetadataServeur);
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
    ChargerUrlCopiee(FURLMetadataServeur);
}

void TParametresDelegationSaml::SetUrlMetadataServeur(const String& AUrl) {
    if (AUrl == FURLMetadataServeur) return;
    AnnoncerUrl(AUrl);
    FURLMetadataServeur = AUrl;
    if (AUrl.empty()) OublierMetadata();
}

void TParametresDelegationSaml::Interpreter() {
    TResultatInterpretationMetadata resultat =
        TInterpreteurMetadataSaml::Interpreter(FichierMetadata(), FURLMetadataServeur);
    FUrlLogin = std::move(resultat.UrlLogin);
    FClaims = std::move(resultat.Claims);
    RetenirLecture(resultat);
}

void TParametresDelegationSaml::AlimenterMetadata(const Ref<IElementXml>& AParent,
                                                  const Ref<ICertificat>& ACertificat) {
    MetadataFederation::AlimenterMetadataSaml(AParent, UrlSecondaires(), ACertificat);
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
