#include "foundation/rtti/ChampsRTTI.h"

#include "foundation/objects/DictionnaireExtensions.h"
#include "foundation/rtti/BaseComparer.h"
#include "foundation/rtti/BaseSerializer.h"
#include "foundation/rtti/BaseStringRepr.h"
#include "foundation/text/Comparaisons_TypesCommuns.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/FonctionsNationales.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <cstring>

KT_CHAINE_RESSOURCE(
    RS_ErreurCreationIndexChampInexistant_S,
    u"Erreur lors de la création de l'index : Champ \"%s\" inexistant ou infos RTTI non "
    u"renseignées ! : ");
KT_CHAINE_RESSOURCE(
    RS_ErreurCreationIndexSansComparateur_S,
    u"Erreur lors de la création de l'index : pas de comparateur pour le champ \"%s\"");
KT_CHAINE_RESSOURCE(RS_ContenuChampInvalide,
                    u"<Invalide, exception dans TInfoChamp.StrContenuChamp>");
KT_CHAINE_RESSOURCE(RS_CleIndexSansComparateur,
                    u"Clé d'index sans comparateur : comparaison impossible");
KT_CHAINE_RESSOURCE(RS_ValeurNonOrdinale, u"La valeur n'est pas ordinale");
KT_CHAINE_RESSOURCE(RS_TableauIllisible_S, u"Tableau illisible : éléments non décrits (%s)");

KT_DEFINIR_CLASSE(DescriptionTableauFixe, TCustomAttribute)
KT_DEFINIR_CLASSE(TInfoChamp, TObject)
KT_DEFINIR_CLASSE(TInfosChamps, TObject)
KT_DEFINIR_CLASSE(EExceptionErreurCreationIndex, Exception)
KT_DEFINIR_CLASSE(TComparateurChamps, TObject)

namespace {

const uint8_t* Octets(const void* p) {
    return static_cast<const uint8_t*>(p);
}

std::unique_ptr<DescriptionTableauFixe> DescriptionDuTableau(PTypeInfo AType) {
    std::unique_ptr<TCustomAttribute> attribut =
        plateforme::CreerAttribut(AType->Attributs, DescriptionTableauFixe::ClassInfo());
    return std::unique_ptr<DescriptionTableauFixe>(
        static_cast<DescriptionTableauFixe*>(attribut.release()));
}

bool EstGenreOrdinal(TTypeKind AGenre) {
    return AGenre == tkInteger || AGenre == tkChar || AGenre == tkWChar ||
           AGenre == tkEnumeration || AGenre == tkInt64;
}

String Joindre(const std::vector<String>& ATextes, std::u16string_view ASeparateur) {
    String resultat;
    for (size_t i = 0; i < ATextes.size(); ++i) {
        if (i > 0) resultat += ASeparateur;
        resultat += ATextes[i];
    }
    return resultat;
}

String TexteAdresse(const void* AAdresse) {
    return IntToHex(reinterpret_cast<uintptr_t>(AAdresse), 16);
}

// The fr-FR short date, with the long time unless the moment is midnight.
String TexteDateHeure(TDateTime AValeur) {
    const plateforme::TElementsDateHeure e = plateforme::DecoderDateTime(AValeur);
    const String separateur(1, FormatSettings.DateSeparator);
    String texte = Format(u"%.2d%s%.2d%s%.4d", {e.Jour, separateur, e.Mois, separateur, e.Annee});
    if (e.Heure != 0 || e.Minute != 0 || e.Seconde != 0) {
        const String deuxPoints(1, FormatSettings.TimeSeparator);
        texte +=
            Format(u" %.2d%s%.2d%s%.2d", {e.Heure, deuxPoints, e.Minute, deuxPoints, e.Seconde});
    }
    return texte;
}

String TexteFlottant(const void* AValeur, PTypeInfo AType) {
    double valeur = 0;
    if (AType->Taille == 4) {
        float f;
        std::memcpy(&f, AValeur, 4);
        valeur = f;
    } else if (AType->Taille == 8) {
        std::memcpy(&valeur, AValeur, 8);
    } else if (AType->Taille == sizeof(long double)) {
        long double l;
        std::memcpy(&l, AValeur, sizeof l);
        valeur = static_cast<double>(l);
    }
    if (AType == TypeInfo<TDateTime>()) return TexteDateHeure(TDateTime(valeur));
    return Format(u"%g", {valeur});
}

String TexteOrdinal(PTypeInfo AType, int64_t AValeur) {
    if (AType != nullptr && AType->Kind == tkEnumeration) {
        const String nom = plateforme::GetEnumName(AType, AValeur);
        if (!nom.empty()) return nom;
    }
    return IntToStr(AValeur);
}

// "[a,b]": the members of a set, from its lowest possible value.
String TexteEnsemble(const uint8_t* AOctets, PTypeInfo AType) {
    PTypeInfo element = AType->TypeBase;
    if (element == nullptr) return u"[]";
    const int64_t base = (element->MinValue / 8) * 8;
    std::vector<String> membres;
    for (int64_t v = element->MinValue; v <= element->MaxValue; ++v) {
        const int64_t bit = v - base;
        if (static_cast<uint64_t>(bit / 8) >= AType->Taille) break;
        if ((AOctets[bit / 8] >> (bit % 8)) & 1) membres.push_back(TexteOrdinal(element, v));
    }
    return u"[" + Joindre(membres, u",") + u"]";
}

int32_t Signe(Integer AValeur) {
    return (AValeur > 0) - (AValeur < 0);
}

// The comparer of text keys whose key text ends with "^".
int32_t ComparerTexteSansCasseNiAccents(const void* A, const void* B) {
    return Signe(Comparaisons_TypesCommuns::ComparerChainesSansCasseNiAccents(
        *static_cast<const String*>(A), *static_cast<const String*>(B)));
}

Ref<IComparateurNonType> ComparateurFonction(TypeFoncComparaisonNonType AFonction) {
    return Ref<IComparateurNonType>(Creer<TComparateurNonTypeFoncComparaison>(AFonction));
}

} // namespace

// --- TValeurTypee ----------------------------------------------------------------------------

TValeurTypee TValeurTypee::Lire(const void* AValeur, PTypeInfo AType) {
    TValeurTypee v;
    v.FType = AType;
    if (AType == nullptr) return v;
    const uint8_t* p = Octets(AValeur);
    switch (AType->Kind) {
    case tkUString:
        v.FTexte = *static_cast<const String*>(AValeur);
        break;
    case tkRecord:
        for (const plateforme::TChampRecord& champ : AType->ChampsRecord())
            v.FElements.push_back(Lire(p + champ.Offset, champ.Type));
        break;
    case tkDynArray: {
        if (const plateforme::TOperationsTableauDynamique* operations = AType->OperationsTableau) {
            const size_t longueur = operations->Longueur(AValeur);
            const uint8_t* elements = Octets(operations->Elements(const_cast<void*>(AValeur)));
            v.FElements.reserve(longueur);
            for (size_t i = 0; i < longueur; ++i)
                v.FElements.push_back(
                    Lire(elements + i * operations->TailleElement, AType->TypeBase));
        } else if (AType->TypeBase == TypeInfo<bool>()) {
            // The only dynamic array without operations: its storage is packed bits.
            const auto& booleens = *static_cast<const std::vector<bool>*>(AValeur);
            for (const bool b : booleens) {
                const uint8_t octet = b ? 1 : 0;
                v.FElements.push_back(Lire(&octet, AType->TypeBase));
            }
        } else {
            throw ENotSupportedException(Format(RS_TableauIllisible_S, {AType->Name()}));
        }
        break;
    }
    case tkArray: {
        const std::unique_ptr<DescriptionTableauFixe> description = DescriptionDuTableau(AType);
        // A static array of the platform's (the GUID's last bytes) carries its element
        // type and count in its type alone.
        const PTypeInfo element = description ? description->FTypeElement : AType->TypeBase;
        const size_t nombre = description ? description->FNombreElements : AType->NombreElements;
        if (element == nullptr)
            throw ENotSupportedException(Format(RS_TableauIllisible_S, {AType->Name()}));
        const size_t largeur = element->Taille;
        v.FElements.reserve(nombre);
        for (size_t i = 0; i < nombre; ++i)
            v.FElements.push_back(Lire(p + i * largeur, element));
        break;
    }
    default:
        v.FOctets.assign(p, p + AType->Taille);
        break;
    }
    return v;
}

bool TValeurTypee::EstOrdinal() const {
    return FType != nullptr && EstGenreOrdinal(FType->Kind) && !FOctets.empty();
}

int64_t TValeurTypee::Ordinal() const {
    if (!EstOrdinal()) throw EInvalidOperation(RS_ValeurNonOrdinale);
    return plateforme::LireOrdinal(FOctets.data(), FType);
}

String TValeurTypee::ToString() const {
    if (FType == nullptr) return u"(vide)";
    switch (FType->Kind) {
    case tkInteger:
    case tkEnumeration:
        return TexteOrdinal(FType, Ordinal());
    case tkInt64:
        // An unsigned 64-bit type has all bits of its maximum set.
        if (FType->MaxValue == -1) {
            uint64_t u;
            std::memcpy(&u, FOctets.data(), 8);
            return UIntToStr(u);
        }
        return IntToStr(Ordinal());
    case tkChar:
    case tkWChar:
        return String(1, static_cast<Char>(Ordinal()));
    case tkUString:
        return FTexte;
    case tkFloat:
        return TexteFlottant(FOctets.data(), FType);
    case tkSet:
        return TexteEnsemble(FOctets.data(), FType);
    case tkArray:
    case tkDynArray: {
        std::vector<String> textes;
        textes.reserve(FElements.size());
        for (const TValeurTypee& e : FElements)
            textes.push_back(e.ToString());
        return u"[" + Joindre(textes, u",") + u"]";
    }
    case tkRecord: {
        std::vector<String> textes;
        const std::span<const plateforme::TChampRecord> champs = FType->ChampsRecord();
        for (size_t i = 0; i < FElements.size() && i < champs.size(); ++i)
            textes.push_back(String(champs[i].Nom) + u": " + FElements[i].ToString());
        return u"(" + Joindre(textes, u"; ") + u")";
    }
    case tkClass: {
        TObject* objet;
        std::memcpy(&objet, FOctets.data(), sizeof objet);
        if (objet == nullptr) return u"(nil)";
        return u"(" + objet->ClassName() + u" @ " + TexteAdresse(objet) + u")";
    }
    case tkClassRef: {
        TClass classe;
        std::memcpy(&classe, FOctets.data(), sizeof classe);
        return classe ? classe->ClassName() : String(u"(nil)");
    }
    case tkInterface:
    case tkPointer: {
        const void* adresse;
        std::memcpy(&adresse, FOctets.data(), sizeof adresse);
        if (adresse == nullptr) return u"(nil)";
        return u"(" + String(FType->Kind == tkInterface ? u"interface" : u"pointeur") + u" @ " +
               TexteAdresse(adresse) + u")";
    }
    default:
        return u"(" + String(plateforme::NomGenreType(FType->Kind)) + u")";
    }
}

// --- TInfoChamp ------------------------------------------------------------------------------

TInfoChamp::TInfoChamp(TInfoChamp* AParent, String ANom, Integer AOffset, Integer ASize,
                       PTypeInfo ATypeInfo)
    : FNomChamp(std::move(ANom)), FParent(AParent), FOffset(AOffset), FSize(ASize),
      FTypeInfo(ATypeInfo), FTypeKind(ATypeInfo ? ATypeInfo->Kind : tkUnknown),
      FComparateur(BaseComparer::ComparateurDuType(ATypeInfo, ASize)),
      FSerialiseur(BaseSerializer::SerialiseurDuType(ATypeInfo, ASize)),
      FStringRepr(BaseStringRepr::StringReprDuType(ATypeInfo, ASize)) {}

TValeurTypee TInfoChamp::GetValue(const void* AData) const {
    return TValeurTypee::Lire(Adresse(AData), FTypeInfo);
}

String TInfoChamp::StrContenuChamp(const void* AData) const {
    try {
        if (FStringRepr != nullptr) return FStringRepr->ToStringRepr(Adresse(AData));
        // Arrays give "[a,b]" (their elements' default texts), "[]" when empty.
        return GetValue(AData).ToString();
    } catch (...) {
        return RS_ContenuChampInvalide;
    }
}

bool TInfoChamp::CheckValue(const void* AData) const {
    if (FTypeKind != tkEnumeration) return true;
    const TValeurTypee valeur = GetValue(AData);
    if (!valeur.EstOrdinal()) return false;
    const int64_t ordinal = valeur.Ordinal();
    return ordinal >= FTypeInfo->MinValue && ordinal <= FTypeInfo->MaxValue;
}

// Booleans are read and written as their byte, so that a stored 2 reads as True without
// loading an invalid bool.
bool TInfoChamp::GetBoolean(const void* APourContenu) const {
    if (FTypeInfo != TypeInfo<Boolean>()) return false;
    uint8_t octet;
    std::memcpy(&octet, Adresse(APourContenu), 1);
    return octet != 0;
}

void TInfoChamp::SetBoolean(void* APourContenu, bool ADeValeur) const {
    if (FTypeInfo != TypeInfo<Boolean>()) return;
    const uint8_t octet = ADeValeur ? 1 : 0;
    std::memcpy(Adresse(APourContenu), &octet, 1);
}

Cardinal TInfoChamp::GetCardinal(const void* APourContenu) const {
    if (FTypeInfo != TypeInfo<Cardinal>()) return 0;
    Cardinal valeur;
    std::memcpy(&valeur, Adresse(APourContenu), sizeof valeur);
    return valeur;
}

void TInfoChamp::SetCardinal(void* APourContenu, Cardinal ADeValeur) const {
    if (FTypeInfo != TypeInfo<Cardinal>()) return;
    std::memcpy(Adresse(APourContenu), &ADeValeur, sizeof ADeValeur);
}

bool TInfoChamp::Parent_Has_Repr() const {
    for (const TInfoChamp* parent = FParent; parent != nullptr; parent = parent->FParent)
        if (parent->FStringRepr != nullptr) return true;
    return false;
}

bool TInfoChamp::PasseFiltre(TypeModeFiltreChamps AFiltre) const {
    if (AFiltre == mfRaw) return true;
    // An ancestor with a text form shows the field within it; a record without one is
    // shown through its inner fields.
    if (Parent_Has_Repr()) return false;
    if (FStringRepr != nullptr) return true;
    return FTypeKind != tkRecord;
}

String TInfoChamp::ToString() const {
    return FNomChamp + u" @" + IntToStr(FOffset) + u" : " +
           String(plateforme::NomGenreType(FTypeKind));
}

// --- TInfosChamps ----------------------------------------------------------------------------

TInfosChamps::~TInfosChamps() = default;

TInfoChamp* TInfosChamps::AjouterChamp(std::unique_ptr<TInfoChamp> AChamp) {
    TInfoChamp* champ = AChamp.get();
    if (!FChampsParNom.emplace(plateforme::MinusculesUtilisateur(champ->FNomChamp), champ).second)
        throw EListError(RS_DoublonsNonAutorises);
    FChamps.push_back(std::move(AChamp));
    return champ;
}

TInfoChamp* TInfosChamps::GetInfoChamp(const String& ANomChamp) const {
    const auto it = FChampsParNom.find(plateforme::MinusculesUtilisateur(ANomChamp));
    return it == FChampsParNom.end() ? nullptr : it->second;
}

std::vector<String> TInfosChamps::GetNomChamps() const {
    std::vector<String> noms;
    noms.reserve(FChamps.size());
    for (const auto& champ : FChamps)
        noms.push_back(champ->FNomChamp);
    return noms;
}

std::vector<String> TInfosChamps::NomsChamps(TypeModeFiltreChamps AFiltre) const {
    std::vector<String> noms;
    for (const auto& champ : FChamps)
        if (champ->PasseFiltre(AFiltre)) noms.push_back(champ->ToString());
    return noms;
}

std::vector<String> TInfosChamps::ContenuInexistant(TypeModeFiltreChamps AFiltre) const {
    std::vector<String> contenu;
    for (const auto& champ : FChamps)
        if (champ->PasseFiltre(AFiltre)) contenu.push_back(u"<>");
    return contenu;
}

std::vector<String> TInfosChamps::StrContenuSimple(const void* AData,
                                                   TypeModeFiltreChamps AFiltre) const {
    std::vector<String> contenu;
    for (const auto& champ : FChamps)
        if (champ->PasseFiltre(AFiltre)) contenu.push_back(champ->StrContenuChamp(AData));
    return contenu;
}

std::vector<TValueAffichable>
TInfosChamps::GetValuesAffichables(const void* AData, TypeModeFiltreChamps AFiltre) const {
    std::vector<TValueAffichable> valeurs;
    for (const auto& champ : FChamps)
        if (champ->PasseFiltre(AFiltre))
            valeurs.push_back({champ->StrContenuChamp(AData), champ->GetValue(AData)});
    return valeurs;
}

String TInfosChamps::ToString() const {
    String texte;
    for (const auto& champ : FChamps)
        texte += champ->ToString() + u"; ";
    return texte;
}

// --- construction ----------------------------------------------------------------------------

namespace ChampsRTTI {

namespace {

std::unique_ptr<TInfoChamp> NouveauChamp(TInfoChamp* AParent, String ANom, Integer AOffset,
                                         PTypeInfo AType) {
    const Integer largeur = AType ? static_cast<Integer>(AType->Taille) : -1;
    return std::unique_ptr<TInfoChamp>(
        Creer<TInfoChamp>(AParent, std::move(ANom), AOffset, largeur, AType));
}

// The names of a one-dimension array's index values: an enumeration's names, or 0 to
// count - 1 for another ordinal index (whatever its lowest value); none otherwise.
bool NomsIndices(PTypeInfo AIndice, size_t ANombreElements, std::vector<String>& ANoms) {
    if (AIndice->Kind == tkEnumeration) {
        for (int64_t v = AIndice->MinValue; v <= AIndice->MaxValue; ++v)
            ANoms.push_back(plateforme::GetEnumName(AIndice, v));
    } else if (EstGenreOrdinal(AIndice->Kind)) {
        const size_t nombre = plateforme::detail::NombreValeursIndice(AIndice);
        for (size_t i = 0; i < nombre; ++i)
            ANoms.push_back(IntToStr(static_cast<int64_t>(i)));
    } else {
        return false;
    }
    // Never beyond the array's storage, whatever the index's description says.
    if (ANoms.size() > ANombreElements) ANoms.resize(ANombreElements);
    return true;
}

void DevelopperTableau(TInfosChamps& AListe, TInfoChamp* ATableau) {
    const std::unique_ptr<DescriptionTableauFixe> description =
        DescriptionDuTableau(ATableau->FTypeInfo);
    // Arrays of two or more dimensions stay one field.
    if (!description || description->FTypesIndice.size() != 1 ||
        description->FTypesIndice[0] == nullptr || description->FTypeElement == nullptr)
        return;
    if (!NomsIndices(description->FTypesIndice[0], description->FNombreElements,
                     ATableau->FValeursEnum))
        return;
    PTypeInfo typeElement = description->FTypeElement;
    const Integer largeur = static_cast<Integer>(typeElement->Taille);
    for (size_t i = 0; i < ATableau->FValeursEnum.size(); ++i) {
        TInfoChamp* element = AListe.AjouterChamp(
            NouveauChamp(ATableau, ATableau->FNomChamp + u"[" + ATableau->FValeursEnum[i] + u"]",
                         ATableau->FOffset + static_cast<Integer>(i) * largeur, typeElement));
        AjouterChampsDuType(AListe, element, typeElement, element->FNomChamp + u".",
                            element->FOffset);
    }
}

bool EstTableauOctets(PTypeInfo AType) {
    return AType->TypeBase != nullptr && AType->TypeBase->Kind == tkInteger &&
           AType->TypeBase->Taille == 1;
}

} // namespace

std::unique_ptr<TInfosChamps> ConstruireInfosChamps(PTypeInfo ATypeRecord) {
    std::unique_ptr<TInfosChamps> liste(Creer<TInfosChamps>());
    AjouterChampsDuType(*liste, nullptr, ATypeRecord, String(), 0);
    return liste;
}

void AjouterChampsDuType(TInfosChamps& AListe, TInfoChamp* AParent, PTypeInfo AType,
                         const String& APrefixe, Integer AOffsetBase) {
    if (AType == nullptr || AType->Kind != tkRecord) return;
    for (const plateforme::TChampRecord& declaration : AType->ChampsRecord()) {
        PTypeInfo type = declaration.Type;
        TInfoChamp* champ = AListe.AjouterChamp(
            NouveauChamp(AParent, APrefixe + String(declaration.Nom),
                         AOffsetBase + static_cast<Integer>(declaration.Offset), type));
        if (type == nullptr) continue;
        switch (type->Kind) {
        case tkRecord:
            AjouterChampsDuType(AListe, champ, type, champ->FNomChamp + u".", champ->FOffset);
            break;
        case tkDynArray:
            if (!champ->FComparateur && EstTableauOctets(type))
                champ->FComparateur = ComparateurFonction(&TBaseComparer::ComparerBlob);
            break;
        case tkArray:
            DevelopperTableau(AListe, champ);
            break;
        default:
            break;
        }
    }
}

TInfoChamp* GetInfoChamp(const TInfosChamps* AInfosChamps, const String& ANomChamp) {
    return AInfosChamps ? AInfosChamps->GetInfoChamp(ANomChamp) : nullptr;
}

} // namespace ChampsRTTI

// --- comparers -------------------------------------------------------------------------------

int32_t TypeComparateur::AppliquerComparateur(const void* a, const void* b) const {
    if (!FComparateur) throw EInvalidOperation(RS_CleIndexSansComparateur);
    const int32_t resultat = FComparateur->Comparer(Octets(a) + FOffset, Octets(b) + FOffset);
    return FInverse ? -resultat : resultat;
}

String TypeComparateur::ToString() const {
    if (FField == nullptr) return u"(nil)";
    return (FInverse ? u"!" : u"") + FField->FNomChamp;
}

std::unique_ptr<TComparateurChamps>
TComparateurChamps::CreerDepuisChamps(const std::vector<String>& AChamps,
                                      const TInfosChamps* AInfosChamps) {
    std::unique_ptr<TComparateurChamps> comparateur(new TComparateurChamps());
    comparateur->FComparateurs.reserve(AChamps.size());
    for (const String& texteCle : AChamps) {
        TypeComparateur cle;
        std::u16string_view nom = texteCle;
        if (!nom.empty() && nom.front() == u'!') {
            cle.FInverse = true;
            nom.remove_prefix(1);
        }
        const bool sansCasseNiAccents = !nom.empty() && nom.back() == u'^';
        if (sansCasseNiAccents) nom.remove_suffix(1);

        cle.FField = ChampsRTTI::GetInfoChamp(AInfosChamps, String(nom));
        if (cle.FField == nullptr) {
            comparateur->FNbChamps = 0;
            throw EExceptionErreurCreationIndex(
                Format(RS_ErreurCreationIndexChampInexistant_S, {nom}));
        }
        if (sansCasseNiAccents &&
            (cle.FField->FTypeKind == tkUString || cle.FField->FTypeKind == tkString))
            cle.FComparateur = ComparateurFonction(&ComparerTexteSansCasseNiAccents);
        else
            cle.FComparateur = cle.FField->FComparateur;
        cle.FOffset = cle.FField->FOffset;
        if (!cle.FComparateur) {
            comparateur->FNbChamps = 0;
            throw EExceptionErreurCreationIndex(
                Format(RS_ErreurCreationIndexSansComparateur_S, {nom}));
        }
        comparateur->FComparateurs.push_back(std::move(cle));
        comparateur->FNbChamps = static_cast<Integer>(comparateur->FComparateurs.size());
    }
    return comparateur;
}

std::unique_ptr<TComparateurChamps>
TComparateurChamps::CreerDepuisInfosChamps(const std::vector<TInfoChamp*>& ATableauChamps) {
    std::unique_ptr<TComparateurChamps> comparateur(new TComparateurChamps());
    comparateur->FComparateurs.reserve(ATableauChamps.size());
    for (TInfoChamp* champ : ATableauChamps) {
        TypeComparateur cle;
        if (champ != nullptr) {
            cle.FField = champ;
            cle.FOffset = champ->FOffset;
            cle.FComparateur = champ->FComparateur;
        }
        comparateur->FComparateurs.push_back(std::move(cle));
    }
    comparateur->FNbChamps = static_cast<Integer>(comparateur->FComparateurs.size());
    return comparateur;
}

int32_t TComparateurChamps::ComparerArticles(const void* ARecord1, const void* ARecord2,
                                             Integer ALevel) const {
    const Integer nombre = ALevel <= 0 ? FNbChamps : std::min(ALevel, FNbChamps);
    for (Integer i = 0; i < nombre; ++i)
        if (const int32_t resultat = FComparateurs[i].AppliquerComparateur(ARecord1, ARecord2))
            return resultat;
    return 0;
}

std::vector<TInfoChamp*> TComparateurChamps::GetChamps() const {
    std::vector<TInfoChamp*> champs;
    champs.reserve(FComparateurs.size());
    for (const TypeComparateur& cle : FComparateurs)
        champs.push_back(cle.FField);
    return champs;
}

String TComparateurChamps::ToString() const {
    std::vector<String> textes;
    textes.reserve(FComparateurs.size());
    for (const TypeComparateur& cle : FComparateurs)
        textes.push_back(cle.ToString());
    return u"[" + Joindre(textes, u", ") + u"]";
}
