#include "administration/delegations/ParametresDelegationWsFed.h"

#include "administration/delegations/InterpreteurMetadataWsFed.h"
#include "administration/delegations/MetadataFederation.h"
#include "platform/rtl/DomXml.h"
#include "platform/system/InfosFichier.h"
#include "serialization/xml/XMLUtils.h"
#include "windows/Certificat.h"

#include <algorithm>
#include <utility>

KT_DEFINIR_CLASSE(TParametresDelegationWsFed, TParametresDelegationAvecMetadata,
                  IAlimentationMetadata, IParametresDelegationAuthentificationWsFed)
KT_DEFINIR_CLASSE(TInstanciateurParametresDelegationWsFed, TCustomInstanciateur,
                  IInstanciateurParametresDelegationAuthentification)

namespace {

constexpr const Char* kNomParDefaut = u"ADFS";
constexpr const Char* kRacineFlux = u"WsFed";

// The module's collaborators: nothing in the console fills them.
Ref<IGestionnaireMiseAjourFichiers> gGestionnaireFichiers;
Ref<IFournisseurEmplacement> gFournisseurEmplacement;

// Same length, and every value of one found in the other.
bool MemesValeurs(const std::vector<String>& AMiennes, const std::vector<String>& ASiennes) {
    if (AMiennes.size() != ASiennes.size()) return false;
    for (const String& v : AMiennes)
        if (std::find(ASiennes.begin(), ASiennes.end(), v) == ASiennes.end()) return false;
    return true;
}

} // namespace

// --- TParametresDelegationWsFed ---------------------------------------------------------

TParametresDelegationWsFed::TParametresDelegationWsFed(IAccesseurEspacesModesDeLogin* AAccesseur,
                                                       IFournisseurUrlSecondaires* AUrlSecondaires)
    : TParametresDelegationAvecMetadata(AAccesseur, AUrlSecondaires, u"federationmetadata_") {
    FProtocole = daWsFed;
}

TParametresDelegationWsFed::TParametresDelegationWsFed(
    IAccesseurEspacesModesDeLogin* AAccesseur, const TGUID& AId, const String& ANom,
    const TGUID& AIdSourceIdentifiant, IGestionnaireMiseAjourFichiers* AGestionnaire,
    IFournisseurEmplacement* AEmplacement, IFournisseurUrlSecondaires* AUrlSecondaires)
    : TParametresDelegationWsFed(AAccesseur, AUrlSecondaires) {
    Identifier(static_cast<IParametresDelegationAuthentificationWsFed*>(this), AId, ANom,
               AIdSourceIdentifiant, AGestionnaire, AEmplacement);
}

TParametresDelegationWsFed::~TParametresDelegationWsFed() = default;

void TParametresDelegationWsFed::DeclarerInstanciateurs(IInterfaceExtensible* AMetaInfo) {
    AMetaInfo->Etendre(IInstanciateur::IID, Creer<TInstanciateurParametresDelegationWsFed>());
}

void TParametresDelegationWsFed::Interpreter() {
    TResultatInterpretationMetadata resultat = TInterpreteurMetadataWsFed::Interpreter(
        FichierMetadata(), FParamAuthWsFed.URLMetadataServeur);
    FParamAuthWsFed.UrlLogin = std::move(resultat.UrlLogin);
    FParamAuthWsFed.Claims = std::move(resultat.Claims);
    RetenirLecture(resultat);
}

void TParametresDelegationWsFed::Serialiser(IFormatter* AFormateur,
                                            TypeClasseFormatSerialisation AFormat) {
    TParametresDelegationAuthentification::Serialiser(AFormateur, AFormat);
    EcrireXmlDansFlux(AFormateur, kRacineFlux, [this](IElementXml* ARacine) {
        FParamAuthWsFed.SerialiserDansXml(ARacine, false);
    });
}

void TParametresDelegationWsFed::Deserialiser(IFormatter* AFormateur,
                                              TypeClasseFormatSerialisation AFormat) {
    // A stream cut short, or a text that is not our XML, loses nothing.
    DeserialiserSansPerte(AFormateur, AFormat, [this, AFormateur] {
        LireXmlDuFlux(AFormateur, [this](IElementXml* ARacine) {
            TypeParamAuthWsFed lu = FParamAuthWsFed;
            lu.DeserialiserDepuisXml(ARacine);
            FParamAuthWsFed = std::move(lu);
        });
    });
}

bool TParametresDelegationWsFed::EstLoginDirect() {
    return FParamAuthWsFed.LoginDirect && FParamAuthWsFed.DirectToutLeTemps;
}

bool TParametresDelegationWsFed::EstEgal(IParametresDelegationAuthentification* AAutre) {
    if (!TParametresDelegationAuthentification::EstEgal(AAutre)) return false;
    Ref<IParametresDelegationAuthentificationWsFed> autre;
    if (!Supports<IParametresDelegationAuthentificationWsFed>(AAutre, autre)) return false;
    const TypeParamAuthWsFed siens = autre->GetParamAuthWsFed();
    const TypeParamAuthWsFed& miens = FParamAuthWsFed;
    if (miens.RechercheParIdentite != siens.RechercheParIdentite ||
        miens.LoginDirect != siens.LoginDirect ||
        miens.DirectToutLeTemps != siens.DirectToutLeTemps ||
        miens.DirectPasDeReponse != siens.DirectPasDeReponse ||
        miens.AccesInviteSansWsFed != siens.AccesInviteSansWsFed ||
        miens.URLMetadataServeur != siens.URLMetadataServeur)
        return false;
    for (size_t i = 0; i < KNombreAttributsUtilisateurWsFed; ++i)
        if (miens.NamespacesAttributs.Elements[i] != siens.NamespacesAttributs.Elements[i])
            return false;
    for (size_t i = 0; i < KNombreProfilsUtilisateur; ++i)
        if (!MemesValeurs(miens.FiltresGroupes.Elements[i].Valeurs,
                          siens.FiltresGroupes.Elements[i].Valeurs))
            return false;
    return true;
}

bool TParametresDelegationWsFed::EstMemeServeur(IParametresDelegationAuthentification* AAutre) {
    if (!TParametresDelegationAuthentification::EstMemeServeur(AAutre)) return false;
    Ref<IParametresDelegationAuthentificationWsFed> autre;
    return Supports<IParametresDelegationAuthentificationWsFed>(AAutre, autre) &&
           autre->GetParamAuthWsFed().URLMetadataServeur == FParamAuthWsFed.URLMetadataServeur;
}

void TParametresDelegationWsFed::SerialiserDansXml(IElementXml* AElement, bool AComplet) {
    TParametresDelegationAuthentification::SerialiserDansXml(AElement, AComplet);
    // What the metadata said is read again from the metadata.
    if (AComplet) FParamAuthWsFed.SerialiserDansXml(AElement, false);
}

bool TParametresDelegationWsFed::DeserialiserDepuisXml(IElementXml* AElement, int32_t AVersion) {
    // The record's reading may raise: done first, so that a refused element changes nothing.
    TypeParamAuthWsFed lu = FParamAuthWsFed;
    lu.DeserialiserDepuisXml(AElement);
    const bool resultat =
        TParametresDelegationAuthentification::DeserialiserDepuisXml(AElement, AVersion);
    FParamAuthWsFed = std::move(lu);
    if (AVersion == 2) FActif = TXMLUtils::ValeurBool(Ref<INoeudXml>(AElement), u"Actif", false);
    if (!FParamAuthWsFed.FEntityId.empty()) {
        const Ref<IDecorationParametresAvecEntityId> decoration(
            Creer<TDecorationParametresAvecEntityId>(FParamAuthWsFed.FEntityId));
        AjouterDecoration(IDecorationParametresAvecEntityId::IID, decoration.Get());
    }
    SuivreUrlLue(FParamAuthWsFed.URLMetadataServeur);
    return resultat;
}

void TParametresDelegationWsFed::CopierDepuis(IParametresDelegationAuthentification* ASource) {
    TParametresDelegationAuthentification::CopierDepuis(ASource);
    Ref<IParametresDelegationAuthentificationWsFed> source;
    if (!Supports<IParametresDelegationAuthentificationWsFed>(ASource, source)) return;
    DeclarerFichier();
    FParamAuthWsFed = source->GetParamAuthWsFed();
    ChargerUrlCopiee(FParamAuthWsFed.URLMetadataServeur);
}

void TParametresDelegationWsFed::Supprimer() {
    TParametresDelegationAuthentification::Supprimer();
    if (FGestionnaireFichiers) FGestionnaireFichiers->Retirer(FId);
    // A file already gone is no error.
    if (!FichierMetadata().empty()) plateforme::SupprimerEntree(FichierMetadata());
}

void TParametresDelegationWsFed::SetParamAuthWsFed(const TypeParamAuthWsFed& AParamAuthWsFed) {
    if (AParamAuthWsFed.URLMetadataServeur != FParamAuthWsFed.URLMetadataServeur)
        AnnoncerUrl(AParamAuthWsFed.URLMetadataServeur);
    FParamAuthWsFed = AParamAuthWsFed;
    if (FParamAuthWsFed.URLMetadataServeur.empty()) OublierMetadata();
}

String TParametresDelegationWsFed::GetIdentifiantUnique() {
    return FParamAuthWsFed.NamespacesAttributs[auwfIdentifiantUnique];
}

void TParametresDelegationWsFed::SetIdentifiantUnique(const String& AValeur) {
    FParamAuthWsFed.NamespacesAttributs[auwfIdentifiantUnique] = AValeur;
}

void TParametresDelegationWsFed::AlimenterMetadata(const Ref<IElementXml>& AParent,
                                                   const Ref<ICertificat>& ACertificat) {
    const std::vector<String> uris(std::begin(FParamAuthWsFed.NamespacesAttributs.Elements),
                                   std::end(FParamAuthWsFed.NamespacesAttributs.Elements));
    MetadataFederation::AlimenterMetadataWsFed(AParent, UrlSecondaires(), ACertificat, uris);
}

// --- TInstanciateurParametresDelegationWsFed --------------------------------------------

TInstanciateurParametresDelegationWsFed::TInstanciateurParametresDelegationWsFed(
    IAccesseurEspacesModesDeLogin* AAccesseur)
    : TCustomInstanciateur(TParametresDelegationWsFed::ClassInfo()), FAccesseur(AAccesseur) {}

TInstanciateurParametresDelegationWsFed::~TInstanciateurParametresDelegationWsFed() = default;

TObject* TInstanciateurParametresDelegationWsFed::Instancier() {
    return Creer<TParametresDelegationWsFed>();
}

Ref<IParametresDelegationAuthentification>
TInstanciateurParametresDelegationWsFed::Instancier(const TGUID& AId, const String& ANom,
                                                    const TGUID& AIdSourceIdentifiant) {
    Ref<TParametresDelegationWsFed> parametres(Creer<TParametresDelegationWsFed>(
        FAccesseur.Get(), AId, ANom.empty() ? String(kNomParDefaut) : ANom, AIdSourceIdentifiant,
        gGestionnaireFichiers.Get(), gFournisseurEmplacement.Get(), nullptr));
    return Interroger<IParametresDelegationAuthentification>(
        static_cast<IParametresDelegationAuthentificationWsFed*>(parametres.Get()));
}
