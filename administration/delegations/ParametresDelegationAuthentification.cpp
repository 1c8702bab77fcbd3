/*
 * Holds the settings of one configured delegation and moves them through a binary stream or an XML
 * element, with helpers that carry an XML document as one string of the stream. The forced entity
 * identifier is kept as a text and a separate active flag, so it can be switched off without being
 * lost. Decorations attached to the settings extend them and take part in the XML form. Settings
 * are created by a factory that maps each protocol to a registered instantiator, in a table shared
 * under a mutex and released at finalisation.
 */
#include "administration/delegations/ParametresDelegationAuthentification.h"

#include "administration/delegations/ElementsXmlDelegation.h"
#include "administration/delegations/UtilitaireAuthentification.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Condensats.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/InfosTypes.h"

#include <cstring>
#include <mutex>
#include <utility>

KT_CHAINE_RESSOURCE(RS_ProtocoleIncorrect_SS, u"Protocole incorrect :%s <> %s");

KT_DEFINIR_CLASSE(TParametresDelegationAuthentification, TObjetInterfacableExtensible, IFSTout,
                  IAvecMetaInfoClasse, IParametresDelegationAuthentification)
KT_DEFINIR_CLASSE(TDecorateurParametresDelegationAuthentification, TObjetInterfacable,
                  IDecorationParametresDelegationAuthentification)
KT_DEFINIR_CLASSE(TDecorationParametresAvecEntityId,
                  TDecorateurParametresDelegationAuthentification,
                  IDecorationParametresAvecEntityId)
KT_DEFINIR_CLASSE_FINALISABLE(TFabriqueDelegationAuthentification)

namespace {

constexpr std::u16string_view kVrai = u"true";
constexpr std::u16string_view kFaux = u"false";

std::u16string_view TexteBooleen(bool AValeur) {
    return AValeur ? kVrai : kFaux;
}

// "true" in any case or "1".
bool LireBooleen(const String& ATexte) {
    return plateforme::EgalSansCasseAscii(ATexte, kVrai) || ATexte == u"1";
}

using ElementsXmlDelegation::AjouterElementTexte;
using ElementsXmlDelegation::ElementFils;

// The pieces of the text between single spaces, empty pieces left out.
std::vector<String> Morceaux(const String& ATexte) {
    // The text "a  b", with two spaces, gives "a" and "b": the empty piece between the spaces
    // fails the test fin > debut. An empty text runs the loop once and gives no piece.
    std::vector<String> morceaux;
    size_t debut = 0;
    while (debut <= ATexte.size()) {
        size_t fin = ATexte.find(u' ', debut);
        if (fin == String::npos) fin = ATexte.size();
        if (fin > debut) morceaux.emplace_back(ATexte.substr(debut, fin - debut));
        debut = fin + 1;
    }
    return morceaux;
}

// Guards gFabrique, which is null before the first registration and again after Finaliser. It is
// not recursive, so code holding it must not call back into the factory.
std::mutex gVerrouFabrique;
std::array<Ref<IInstanciateurParametresDelegationAuthentification>, daOidc + 1>* gFabrique =
    nullptr;

} // namespace

// --- TParametresDelegationAuthentification ----------------------------------------------

TParametresDelegationAuthentification::TParametresDelegationAuthentification(
    IAccesseurEspacesModesDeLogin* AAccesseur)
    : TObjetInterfacableExtensible(true), FAccesseurEspaces(AAccesseur) {}

TParametresDelegationAuthentification::~TParametresDelegationAuthentification() = default;

// Only these five values travel in the binary form; the active state, the spaces, the login modes
// and the decorations do not. The entity identifier goes through its getter, so one that is
// switched off is sent as an empty text.
void TParametresDelegationAuthentification::Serialiser(IFormatter* AFormateur,
                                                       TypeClasseFormatSerialisation) {
    AFormateur->GetMethodesParametrees()->EcrireValeur(&FProtocole, 0,
                                                       TypeInfo<TypeDelegationAuthentification>());
    AFormateur->EcrireGUID(FId);
    AFormateur->EcrireString(FNom);
    AFormateur->EcrireGUID(FIdSourceIdentifiant);
    AFormateur->EcrireString(GetEntityIdForce());
}

void TParametresDelegationAuthentification::Deserialiser(IFormatter* AFormateur,
                                                         TypeClasseFormatSerialisation) {
    // Read into locals first: a truncated stream leaves the settings as they were.
    TypeDelegationAuthentification protocole = daAucune;
    AFormateur->GetMethodesParametrees()->LireValeur(&protocole, 0,
                                                     TypeInfo<TypeDelegationAuthentification>());
    const TGUID id = AFormateur->LireGUID();
    String nom = AFormateur->LireString();
    const TGUID idSource = AFormateur->LireGUID();
    const String entityId = AFormateur->LireString();
    FProtocole = protocole;
    FId = id;
    FNom = std::move(nom);
    FIdSourceIdentifiant = idSource;
    // Goes through the setter, so an empty text read here switches the identifier off but leaves
    // the text already held.
    SetEntityIdForce(entityId);
}

// Reads the common part, then lets ALireSuite read what follows it, and puts the common part back
// if either raises. The fields saved are exactly those the base's Deserialiser can change; a field
// added there must be saved here too. Whatever ALireSuite itself changes is not restored, so it
// has to protect its own fields.
void TParametresDelegationAuthentification::DeserialiserSansPerte(
    IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
    const std::function<void()>& ALireSuite) {
    // The base assigns before the protocol's part is read: keep what it changes.
    const TypeDelegationAuthentification protocole = FProtocole;
    const TGUID id = FId;
    const String nom = FNom;
    const TGUID idSource = FIdSourceIdentifiant;
    const String entityId = FEntityIdForce;
    const bool entityIdActif = FEntityIdForceActif;
    try {
        // The qualified name calls this class's version directly; a virtual call could land in an
        // override that itself uses this method and recurse.
        TParametresDelegationAuthentification::Deserialiser(AFormateur, AFormat);
        ALireSuite();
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

// Builds a document whose root is named ARacine, has AEcrire fill that root, then writes the whole
// text as a single string. LireXmlDuFlux is the counterpart and expects exactly one string at that
// point.
void TParametresDelegationAuthentification::EcrireXmlDansFlux(
    IFormatter* AFormateur, const Char* ARacine, const std::function<void(IElementXml*)>& AEcrire) {
    Ref<IDocumentXml> document = plateforme::NouveauDocumentXml();
    document->AffecterRacineDocument(document->CreerElement(ARacine));
    AEcrire(document->RacineDocument().Get());
    AFormateur->EcrireString(document->Xml());
}

void TParametresDelegationAuthentification::LireXmlDuFlux(
    IFormatter* AFormateur, const std::function<void(IElementXml*)>& ALire) {
    const String xml = AFormateur->LireString();
    Ref<IDocumentXml> document = plateforme::NouveauDocumentXml();
    // The whole string has already been taken from the stream when parsing starts, so ALire works
    // on the document alone.
    document->ChargerXml(xml);
    ALire(document->RacineDocument().Get());
}

// Completes the class's shared meta-information on demand: DeclarerInstanciateurs is called only
// while the information does not yet support IInstanciateur. The version in this class declares
// nothing, and null is returned as it is when the class has no meta-information.
Ref<IMetaInfoClasse> TParametresDelegationAuthentification::GetMetaInfoClasse() {
    Ref<IMetaInfoClasse> info = TSingletonMetaInfo::GetMetaInfoClasse(ClassType());
    if (info && !Supports<IInstanciateur>(info.Get())) DeclarerInstanciateurs(info.Get());
    return info;
}

void TParametresDelegationAuthentification::DeclarerInstanciateurs(IInterfaceExtensible*) {}

void TParametresDelegationAuthentification::SetProtocole(
    TypeDelegationAuthentification AProtocole) {
    FProtocole = AProtocole;
}

void TParametresDelegationAuthentification::SetNom(const String& ANom) {
    FNom = ANom;
}

String TParametresDelegationAuthentification::GetEntityIdForce() {
    // A switched-off identifier reads as empty, although FEntityIdForce may still hold its text.
    return FEntityIdForceActif ? FEntityIdForce : String();
}

// The first non-empty text is kept, and later calls only switch it on or off. After "idA", an
// empty text makes the getter return an empty one; a call with "idB" then switches "idA" back on.
// The result tells whether the identifier is now active.
bool TParametresDelegationAuthentification::SetEntityIdForce(const String& AEntityId) {
    if (FEntityIdForce.empty()) FEntityIdForce = AEntityId;
    FEntityIdForceActif = !AEntityId.empty();
    return FEntityIdForceActif;
}

void TParametresDelegationAuthentification::SetIdSourceIdentifiant(const TGUID& AId) {
    FIdSourceIdentifiant = AId;
}

void TParametresDelegationAuthentification::SetActif(bool AActif) {
    FActif = AActif;
}

void TParametresDelegationAuthentification::SetEspaces(const TypeOrdinauxEspaces& AEspaces) {
    FEspaces = AEspaces;
}

void TParametresDelegationAuthentification::SetModesDeLogin(const TypeModesDeLogin& AModes) {
    FModesDeLogin = AModes;
}

bool TParametresDelegationAuthentification::GetAccesInvite() {
    return false;
}

// The value is dropped, in keeping with GetAccesInvite, which answers false whatever was set.
void TParametresDelegationAuthentification::SetAccesInvite(bool) {}

// Attaches a decoration as an extension reachable under AIID. An object that does not support
// IAvecConteneur is ignored silently. The two lists grow together, one holding the identifier and
// the other the object.
void TParametresDelegationAuthentification::AjouterDecoration(const TGUID& AIID,
                                                              IInterface* ADecoration) {
    Ref<IAvecConteneur> decoration;
    if (!Supports<IAvecConteneur>(ADecoration, decoration)) return;
    Etendre(AIID, decoration.Get());
    FDecorations.push_back(AIID);
    // The object may lack this interface and leave an empty reference, which is why the XML
    // methods test each entry before calling it.
    FObjetsDecorations.push_back(Interroger<IDecorationParametresDelegationAuthentification>(
        static_cast<IInterface*>(decoration.Get())));
}

// Writes the identity, active state, spaces and modes in both forms; AComplet adds the source
// identifier, the entity identifier and the decorations. Optional values are left out when empty
// or false, and the reader takes a missing attribute accordingly.
void TParametresDelegationAuthentification::SerialiserDansXml(IElementXml* AElement,
                                                              bool AComplet) {
    AElement->AffecterAttribut(u"Protocole",
                               GetEnumName(TypeInfo<TypeDelegationAuthentification>(), FProtocole));
    AElement->AffecterAttribut(u"Id", GUIDToString(FId));
    AElement->AffecterAttribut(u"Nom", FNom);
    if (AComplet) {
        AjouterElementTexte(AElement, u"IdSourceIdentifiant", GUIDToString(FIdSourceIdentifiant));
        // Tests the stored text and not the getter, so that a switched-off identifier is still
        // saved, with its Actif attribute at "false".
        if (!FEntityIdForce.empty()) {
            Ref<IElementXml> entityId;
            AjouterElementTexte(AElement, u"EntityIdForce", FEntityIdForce, &entityId);
            entityId->AffecterAttribut(u"Actif", String(TexteBooleen(FEntityIdForceActif)));
        }
    }
    if (FActif) AElement->AffecterAttribut(u"Actif", String(kVrai));
    if (FAccesseurEspaces) {
        String espaces;
        // The counter is an int so that the loop can pass 255 and end; a one-byte counter would
        // wrap to 0. Names are joined by single spaces, which is how Morceaux cuts them apart
        // again, so a name containing a space would not read back whole.
        for (int ordinal = 0; ordinal <= 255; ++ordinal) {
            const auto o = static_cast<TypeOrdinalEspace>(ordinal);
            if (!FEspaces.Contient(o)) continue;
            if (!espaces.empty()) espaces += u' ';
            espaces += FAccesseurEspaces->NomEspace(o);
        }
        if (!espaces.empty()) AElement->AffecterAttribut(u"Espaces", espaces);
    }
    String modes;
    // The modes come out in this fixed order whatever the order of inclusion. A mode missing from
    // this list would not be written.
    for (TypeModeDeLogin mode : {ML_ModeAdministratif, ML_ModeEnseignant, ML_VieScolaire}) {
        if (!FModesDeLogin.Contient(mode)) continue;
        if (!modes.empty()) modes += u' ';
        modes += GetEnumName(TypeInfo<TypeModeDeLogin>(), mode);
    }
    if (!modes.empty()) AElement->AffecterAttribut(u"Modes", modes);
    if (AComplet)
        for (const auto& decoration : FObjetsDecorations)
            if (decoration) decoration->SerialiserDansXml(AElement);
}

// Rebuilds the settings from an element, following the rules of the given format version. A
// missing or unknown protocol sets daAucune and leaves the other fields alone. Spaces and modes
// are added to the sets already held, not substituted for them.
bool TParametresDelegationAuthentification::DeserialiserDepuisXml(IElementXml* AElement,
                                                                  int32_t AVersion) {
    String texte;
    int64_t protocole = -1;
    // An unknown name gives a negative value, which is handled like the missing attribute that the
    // initial -1 stands for.
    if (AElement->ChercherAttribut(u"Protocole", texte))
        protocole = GetEnumValue(TypeInfo<TypeDelegationAuthentification>(), texte);
    if (protocole < 0) {
        FProtocole = daAucune;
        return false;
    }
    // Everything that can raise is read before the settings change.
    const TGUID idAttribut = StringToGUID(AElement->LireAttribut(u"Id"));
    String nom = AElement->LireAttribut(u"Nom");
    TGUID idSource = FIdSourceIdentifiant;
    if (AVersion > 2) {
        Ref<IElementXml> source = ElementFils(AElement, u"IdSourceIdentifiant");
        // A missing or empty element leaves the source identifier the settings already had.
        if (source && !source->Texte().empty()) idSource = StringToGUID(source->Texte());
    }

    FProtocole = static_cast<TypeDelegationAuthentification>(protocole);
    // In version 2 the Id attribute holds the source identifier, and the settings' own identifier
    // is computed from the name. The same name thus gives the same identifier at each reading.
    // Other versions store the settings' identifier itself in Id.
    if (AVersion == 2) {
        FIdSourceIdentifiant = idAttribut;
        FId = IdDepuisNom(nom);
    } else {
        FId = idAttribut;
    }
    FNom = std::move(nom);

    Ref<IElementXml> entityId = ElementFils(AElement, u"EntityIdForce");
    // Assigned directly and not through SetEntityIdForce, which would keep an earlier text.
    // Without an Actif attribute a non-empty text counts as active; with Actif at "0" the text is
    // kept but switched off.
    FEntityIdForce = entityId ? entityId->Texte() : String();
    FEntityIdForceActif = !FEntityIdForce.empty();
    if (entityId && entityId->ChercherAttribut(u"Actif", texte))
        FEntityIdForceActif = LireBooleen(texte);

    if (AVersion > 2) {
        FIdSourceIdentifiant = idSource;
        // A missing attribute means inactive, matching the writer, which writes Actif only when it
        // is true. Before version 3 the current state is left as it is.
        FActif = AElement->ChercherAttribut(u"Actif", texte) && LireBooleen(texte);
    }
    if (FAccesseurEspaces && AElement->ChercherAttribut(u"Espaces", texte))
        for (const String& nomEspace : Morceaux(texte)) {
            try {
                FEspaces.Inclure(FAccesseurEspaces->OrdinalEspace(nomEspace));
            } catch (const Exception&) {
                // An unknown space is skipped.
            }
        }
    if (AElement->ChercherAttribut(u"Modes", texte))
        for (const String& nomMode : Morceaux(texte)) {
            const int64_t mode = GetEnumValue(TypeInfo<TypeModeDeLogin>(), nomMode);
            // An unknown mode name gives a negative value and is skipped, as an unknown space is
            // above.
            if (mode >= 0) FModesDeLogin.Inclure(static_cast<TypeModeDeLogin>(mode));
        }
    // Decorations read last, once the settings' own fields are in place. They must have been
    // attached beforehand, since reading creates none.
    for (const auto& decoration : FObjetsDecorations)
        if (decoration) decoration->DeserialiserDepuisXml(AElement);
    return false;
}

// Compares the protocols alone. A difference raises an exception naming this protocol first and
// the other one second, so false is never returned; EstMemeServeur makes the same comparison
// without raising.
bool TParametresDelegationAuthentification::EstEgal(IParametresDelegationAuthentification* AAutre) {
    const TypeDelegationAuthentification autre = AAutre->GetProtocole();
    if (autre == FProtocole) return true;
    const PTypeInfo type = TypeInfo<TypeDelegationAuthentification>();
    throw Exception(Format(RS_ProtocoleIncorrect_SS,
                           {GetEnumName(type, FProtocole), GetEnumName(type, autre)}));
}

bool TParametresDelegationAuthentification::EstMemeServeur(
    IParametresDelegationAuthentification* AAutre) {
    return AAutre->GetProtocole() == FProtocole;
}

// Takes over the entity identifier only, under the same rule as SetEntityIdForce: a text already
// held stays, and the source decides whether it is active. The identifier, name, spaces and modes
// are not copied.
void TParametresDelegationAuthentification::CopierDepuis(
    IParametresDelegationAuthentification* ASource) {
    const String entityId = ASource->GetEntityIdForce();
    if (FEntityIdForce.empty()) FEntityIdForce = entityId;
    FEntityIdForceActif = !entityId.empty();
}

bool TParametresDelegationAuthentification::EstLoginDirect() {
    return false;
}

void TParametresDelegationAuthentification::Initialiser(const TGUID& AId, const String& ANom,
                                                        const TGUID& AIdSourceIdentifiant) {
    FId = AId;
    FNom = ANom;
    FIdSourceIdentifiant = AIdSourceIdentifiant;
}

// Only marks the settings; nothing is released or cleared here.
void TParametresDelegationAuthentification::Supprimer() {
    FSupprime = true;
}

// Derives a stable identifier from the MD5 digest of the name in UTF-8. Two equal names give the
// same identifier, and a change of case or encoding gives another.
TGUID TParametresDelegationAuthentification::IdDepuisNom(const String& ANom) {
    const std::string utf8 = plateforme::EnUtf8(ANom);
    const std::vector<uint8_t> condensat =
        plateforme::Condenser(plateforme::TypeAlgorithmeCondensat::Md5, utf8.data(), utf8.size());
    // The digest is the GUID's memory image: D1, D2 and D3 as this machine stores them
    // (little-endian, as the server's), D4 as it is.
    TGUID id{};
    // Assembled byte by byte, lowest first: digest bytes 01 02 03 04 give D1 = 0x04030201, and 05
    // 06 then give D2 = 0x0605. Changing this order would change the identifiers computed for
    // version 2 settings.
    id.D1 = static_cast<uint32_t>(condensat[0]) | static_cast<uint32_t>(condensat[1]) << 8 |
            static_cast<uint32_t>(condensat[2]) << 16 | static_cast<uint32_t>(condensat[3]) << 24;
    id.D2 = static_cast<uint16_t>(condensat[4] | condensat[5] << 8);
    id.D3 = static_cast<uint16_t>(condensat[6] | condensat[7] << 8);
    std::memcpy(id.D4, condensat.data() + 8, 8);
    return id;
}

// Returns one name for each group of settings whose identifiers collide, that of the group's first
// member, and an empty list when there is no collision.
std::vector<String> TParametresDelegationAuthentification::NomsEnCollision(
    const std::vector<Ref<IParametresDelegationAuthentification>>& AParametres) {
    // The settings left out take no part: their positions are mapped back.
    std::vector<TGUID> ids;
    std::vector<size_t> positions;
    for (size_t i = 0; i < AParametres.size(); ++i) {
        if (!AParametres[i]) continue;
        ids.push_back(AParametres[i]->GetId());
        positions.push_back(i);
    }
    std::vector<String> noms;
    for (const std::vector<size_t>& groupe :
         UtilitaireAuthentification::IdentifiantsEnCollision(ids))
        noms.push_back(AParametres[positions[groupe.front()]]->GetNom());
    return noms;
}

// --- decorations ---------------------------------------------------------------------------

TDecorateurParametresDelegationAuthentification::TDecorateurParametresDelegationAuthentification()
    : TObjetInterfacable(true) {}

TDecorateurParametresDelegationAuthentification::
    ~TDecorateurParametresDelegationAuthentification() = default;

TDecorationParametresAvecEntityId::TDecorationParametresAvecEntityId(String AEntityId)
    : FEntityId(std::move(AEntityId)) {}

TDecorationParametresAvecEntityId::~TDecorationParametresAvecEntityId() = default;

Ref<IDecorationParametresDelegationAuthentification>
TDecorationParametresAvecEntityId::Dupliquer() {
    // This decoration offers no copy, so a caller must expect null.
    return nullptr;
}

// --- factory -------------------------------------------------------------------------------

Ref<IParametresDelegationAuthentification>
TFabriqueDelegationAuthentification::InstancierParametres(TypeDelegationAuthentification AProtocole,
                                                          const TGUID& AId, const String& ANom,
                                                          const TGUID& AIdSourceIdentifiant) {
    // The reference is copied under the lock and used after it is released: the instantiator stays
    // alive even if the table is deleted meanwhile, and it may call the factory without deadlock.
    // Null is returned for a protocol out of range or without an instantiator.
    Ref<IInstanciateurParametresDelegationAuthentification> instanciateur;
    {
        const std::lock_guard<std::mutex> verrou(gVerrouFabrique);
        if (gFabrique && AProtocole < gFabrique->size()) instanciateur = (*gFabrique)[AProtocole];
    }
    if (!instanciateur) return nullptr;
    return instanciateur->Instancier(AId, ANom, AIdSourceIdentifiant);
}

// Registers the instantiator of a protocol, replacing an earlier one. A protocol beyond daOidc is
// ignored, as the table has one slot for each value from 0 to daOidc.
void TFabriqueDelegationAuthentification::RecenserInstanciateur(
    TypeDelegationAuthentification AProtocole,
    IInstanciateurParametresDelegationAuthentification* AInstanciateur) {
    const std::lock_guard<std::mutex> verrou(gVerrouFabrique);
    if (AProtocole > daOidc) return;
    if (!gFabrique) {
        gFabrique =
            new std::array<Ref<IInstanciateurParametresDelegationAuthentification>, daOidc + 1>();
        // Requested only when the table is created, so each table gets one finalisation request,
        // which leads to Finaliser.
        RecenserFinalisation(&ClasseFinalisable, cfFinalisationPrecoce);
    }
    (*gFabrique)[AProtocole] = AInstanciateur;
}

void TFabriqueDelegationAuthentification::Finaliser() {
    std::array<Ref<IInstanciateurParametresDelegationAuthentification>, daOidc + 1>* table;
    {
        const std::lock_guard<std::mutex> verrou(gVerrouFabrique);
        // The table is detached under the lock but deleted outside it, because dropping the
        // references can run destructors that might use the factory. From then on
        // InstancierParametres returns null, and deleting a null table does nothing.
        table = std::exchange(gFabrique, nullptr);
    }
    delete table;
}
