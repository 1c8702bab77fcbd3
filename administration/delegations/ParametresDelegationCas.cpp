/*
 * Holds the settings of a CAS delegation as two parts beside the base's fields: a record of CAS
 * parameters, kept by value, and a first-connection recognition object, kept by reference. The
 * typed stream, the XML form, comparison and copying each let the base do its share first and then
 * handle these parts. The instantiator creates the settings in two ways: bare, for a stream to
 * fill, or already identified, for the factory by protocol.
 */
#include "administration/delegations/ParametresDelegationCas.h"

#include "administration/delegations/ReconnaissancePremiereConnexion.h"
#include "platform/rtl/DomXml.h"
#include "serialization/xml/XMLUtils.h"

#include <utility>

KT_DEFINIR_CLASSE(TParametresDelegationCas, TParametresDelegationAuthentification,
                  IParametresDelegationAuthentificationCAS)
KT_DEFINIR_CLASSE(TInstanciateurParametresDelegationCas, TCustomInstanciateur,
                  IInstanciateurParametresDelegationAuthentification)

namespace {

constexpr const Char* kNomParDefaut = u"CAS";
constexpr const Char* kRacineFlux = u"Cas";

Ref<IReconnaissancePremiereConnexion> NouvelleReconnaissance() {
    return Ref<IReconnaissancePremiereConnexion>(Creer<TReconnaissancePremiereConnexion>());
}

// Compared field by field, so a field added to the record must be added here too, or EstEgal will
// call differing settings equal.
bool MemesRecords(const TypeParamAuthCas& A, const TypeParamAuthCas& B) {
    return A.IDModeleConfig == B.IDModeleConfig && A.ModelePersonnalisee == B.ModelePersonnalisee &&
           A.LoginDirect == B.LoginDirect && A.AccesInviteSansCAS == B.AccesInviteSansCAS &&
           A.DirectToutLeTemps == B.DirectToutLeTemps &&
           A.DirectPasDeReponse == B.DirectPasDeReponse && A.ConfigStandard == B.ConfigStandard &&
           A.UrlServeurCas == B.UrlServeurCas && A.UrlLoginCas == B.UrlLoginCas &&
           A.UrlValidationCas == B.UrlValidationCas &&
           A.UtiliserAttributLogin == B.UtiliserAttributLogin &&
           A.AttributLogin == B.AttributLogin && A.ActiverEMail == B.ActiverEMail &&
           A.AdresseEMail == B.AdresseEMail && A.ErreursAEnvoyer == B.ErreursAEnvoyer;
}

} // namespace

// --- TParametresDelegationCas -----------------------------------------------------------

TParametresDelegationCas::TParametresDelegationCas(IAccesseurEspacesModesDeLogin* AAccesseur)
    : TParametresDelegationAuthentification(AAccesseur),
      FReconnaissancePremiereConnexion(NouvelleReconnaissance()) {
    FProtocole = daCAS;
    FParamAuthCas.Initialiser();
}

TParametresDelegationCas::~TParametresDelegationCas() = default;

void TParametresDelegationCas::DeclarerInstanciateurs(IInterfaceExtensible* AMetaInfo) {
    AMetaInfo->Etendre(IInstanciateur::IID, Creer<TInstanciateurParametresDelegationCas>());
}

void TParametresDelegationCas::Serialiser(IFormatter* AFormateur,
                                          TypeClasseFormatSerialisation AFormat) {
    // The order is the wire format: base fields, then the record as XML text, then the recognition
    // object. Deserialiser reads them in the same order, so the two must change together.
    TParametresDelegationAuthentification::Serialiser(AFormateur, AFormat);
    EcrireXmlDansFlux(AFormateur, kRacineFlux,
                      [this](IElementXml* ARacine) { FParamAuthCas.SerialiserDansXml(ARacine); });
    TFSTout::Classe()->Serialiser(FReconnaissancePremiereConnexion.Get(), AFormateur);
}

void TParametresDelegationCas::Deserialiser(IFormatter* AFormateur,
                                            TypeClasseFormatSerialisation AFormat) {
    // A stream cut short loses nothing.
    DeserialiserSansPerte(AFormateur, AFormat, [this, AFormateur] {
        // Reading goes into this copy; the held record stays untouched until the recognition
        // object has been read as well, since either read may raise.
        TypeParamAuthCas lu = FParamAuthCas;
        LireXmlDuFlux(AFormateur,
                      [&lu](IElementXml* ARacine) { lu.DeserialiserDepuisXml(ARacine); });
        // Read into a new object first, then into the one held (which others may share).
        Ref<IReconnaissancePremiereConnexion> reconnaissance = NouvelleReconnaissance();
        TFSTout::Classe()->Deserialiser(reconnaissance.Get(), AFormateur);
        FParamAuthCas = std::move(lu);
        // The values are copied into the held object instead of replacing it, so other settings
        // sharing it through CopierDepuis see them too. A value added to the recognition object
        // needs its own line here.
        FReconnaissancePremiereConnexion->SetModePremiereConnexion(
            reconnaissance->GetModePremiereConnexion());
        FReconnaissancePremiereConnexion->SetNomsAttributs(reconnaissance->GetNomsAttributs());
        FReconnaissancePremiereConnexion->SetFiltresCategories(
            reconnaissance->GetFiltresCategories());
        FReconnaissancePremiereConnexion->SetIdentifiantIntegrateur(
            reconnaissance->GetIdentifiantIntegrateur());
    });
}

bool TParametresDelegationCas::EstEgal(IParametresDelegationAuthentification* AAutre) {
    // The base raises for settings of another protocol, so false means a difference between
    // settings of the same protocol or an object without the CAS interface.
    if (!TParametresDelegationAuthentification::EstEgal(AAutre)) return false;
    Ref<IParametresDelegationAuthentificationCAS> autre;
    if (!Supports<IParametresDelegationAuthentificationCAS>(AAutre, autre)) return false;
    if (!FReconnaissancePremiereConnexion->EstEgal(
            autre->GetReconnaissancePremiereConnexion().Get()))
        return false;
    return MemesRecords(FParamAuthCas, autre->GetParamAuthCas());
}

bool TParametresDelegationCas::EstMemeServeur(IParametresDelegationAuthentification* AAutre) {
    if (!TParametresDelegationAuthentification::EstMemeServeur(AAutre)) return false;
    Ref<IParametresDelegationAuthentificationCAS> autre;
    if (!Supports<IParametresDelegationAuthentificationCAS>(AAutre, autre)) return false;
    const TypeParamAuthCas siens = autre->GetParamAuthCas();
    // Only the addresses that the configuration mode uses are compared. Two standard
    // configurations with the same UrlServeurCas match even if their UrlLoginCas differ, while a
    // standard and a non-standard one never match, whatever their addresses.
    if (FParamAuthCas.ConfigStandard)
        return siens.ConfigStandard && siens.UrlServeurCas == FParamAuthCas.UrlServeurCas;
    return !siens.ConfigStandard && siens.UrlLoginCas == FParamAuthCas.UrlLoginCas &&
           siens.UrlValidationCas == FParamAuthCas.UrlValidationCas;
}

void TParametresDelegationCas::SerialiserDansXml(IElementXml* AElement, bool AComplet) {
    TParametresDelegationAuthentification::SerialiserDansXml(AElement, AComplet);
    // In the short form the CAS parameters and the recognition object are left out, so an element
    // written that way cannot restore them.
    if (!AComplet) return;
    FParamAuthCas.SerialiserDansXml(AElement);
    FReconnaissancePremiereConnexion->SerialiserDansXml(AElement);
}

bool TParametresDelegationCas::DeserialiserDepuisXml(IElementXml* AElement, int32_t AVersion) {
    const bool resultat =
        TParametresDelegationAuthentification::DeserialiserDepuisXml(AElement, AVersion);
    FParamAuthCas.DeserialiserDepuisXml(AElement);
    FReconnaissancePremiereConnexion->DeserialiserDepuisXml(AElement);
    // Version 2 documents keep the active flag under ActiverAuth; this must follow the base's
    // reading, whose FActif it replaces. For other versions the base's value stands.
    if (AVersion == 2)
        FActif = TXMLUtils::ValeurBool(Ref<INoeudXml>(AElement), u"ActiverAuth", false);
    return resultat;
}

void TParametresDelegationCas::CopierDepuis(IParametresDelegationAuthentification* ASource) {
    TParametresDelegationAuthentification::CopierDepuis(ASource);
    Ref<IParametresDelegationAuthentificationCAS> source;
    if (!Supports<IParametresDelegationAuthentificationCAS>(ASource, source)) return;
    FParamAuthCas = source->GetParamAuthCas();
    // The record is copied by value, but the recognition object is shared: a later change made
    // through either settings shows in both. A source without the CAS interface has already left,
    // with just the base's part copied.
    if (Ref<IReconnaissancePremiereConnexion> reconnaissance =
            source->GetReconnaissancePremiereConnexion())
        FReconnaissancePremiereConnexion = reconnaissance;
}

String TParametresDelegationCas::GetUrnAttributLogin() {
    // Empty means that no login attribute is in use. When one is, the result is the namespace
    // directly followed by its name, so an empty AttributLogin gives the bare namespace, not an
    // empty text.
    if (!FParamAuthCas.UtiliserAttributLogin) return String();
    return kNamespaceAttributsCas + FParamAuthCas.AttributLogin;
}

String TParametresDelegationCas::GetUrnAttribut(TypeAttributUtilisateur AAttribut) {
    const TypeNomsAttributs noms = FReconnaissancePremiereConnexion->GetNomsAttributs();
    // The attribute's ordinal indexes the names, and the list may be shorter than the enumeration.
    // With three names, ordinal 2 takes the last one and ordinal 3 takes an empty name, so the
    // result is the bare namespace.
    const String nom = static_cast<size_t>(AAttribut) < noms.size() ? noms[AAttribut] : String();
    return kNamespaceAttributsCas + nom;
}

Ref<IReconnaissancePremiereConnexion>
TParametresDelegationCas::GetReconnaissancePremiereConnexion() {
    // This is the held object, not a copy: changing it changes these settings and any others that
    // share it.
    return FReconnaissancePremiereConnexion;
}

// Null is ignored because comparison, serialisation and GetUrnAttribut use the held object without
// testing it. A given object is shared with the caller, not duplicated.
void TParametresDelegationCas::SetReconnaissancePremiereConnexion(
    IReconnaissancePremiereConnexion* AReconnaissance) {
    // The settings always hold one.
    if (AReconnaissance != nullptr) FReconnaissancePremiereConnexion = AReconnaissance;
}

// --- TInstanciateurParametresDelegationCas ----------------------------------------------

TInstanciateurParametresDelegationCas::TInstanciateurParametresDelegationCas(
    IAccesseurEspacesModesDeLogin* AAccesseur)
    : TCustomInstanciateur(TParametresDelegationCas::ClassInfo()), FAccesseur(AAccesseur) {}

TInstanciateurParametresDelegationCas::~TInstanciateurParametresDelegationCas() = default;

TObject* TInstanciateurParametresDelegationCas::Instancier() {
    // No Id, name or accessor is passed on here; the identity comes from the stream that is read
    // into the object afterwards.
    return Creer<TParametresDelegationCas>();
}

Ref<IParametresDelegationAuthentification>
TInstanciateurParametresDelegationCas::Instancier(const TGUID& AId, const String& ANom,
                                                  const TGUID& AIdSourceIdentifiant) {
    Ref<TParametresDelegationCas> parametres(Creer<TParametresDelegationCas>(FAccesseur.Get()));
    // An empty name becomes "CAS", while a name such as "Campus" is kept as given; the Id and
    // source identifier pass through unchanged.
    parametres->Initialiser(AId, ANom.empty() ? String(kNomParDefaut) : ANom, AIdSourceIdentifiant);
    // The returned reference keeps the settings alive once the local one is released; without it
    // they would free themselves on leaving this method.
    return Interroger<IParametresDelegationAuthentification>(
        static_cast<IParametresDelegationAuthentificationCAS*>(parametres.Get()));
}
