/*
 * Moves a set of options between a bound record, a tree of current values with a matching tree of
 * defaults, and an XML file or node. Capture empties both trees and refills them from the record
 * and its defaults; apply copies the current tree back into the record. Saving and the editor's
 * methods work on the tree alone, so a changed record must be captured before a save, and an
 * edited option must be applied to reach the record. Reading fills the tree, then applies it. At
 * start-up, one instance of each registered class reads its file and is then freed, while the
 * record it filled stays.
 */
#include "serialization/options/OptionsWrapper.h"

#include "foundation/declarations/OptionsDynamiques.h"
#include "foundation/system/CalculDossierSpecial.h"
#include "foundation/text/EncodageSetOf.h"
#include "foundation/values/DateFormat.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Dossiers.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/FluxFichier.h"
#include "platform/rtl/Format.h"
#include "platform/system/InfosFichier.h"
#include "platform/system/JournalEvenements.h"
#include "platform/system/ObjetsNommes.h"
#include "platform/system/ParametresProcessus.h"
#include "platform/vcl/Dialogues.h"
#include "serialization/xml/XMLUtils.h"

#include <cmath>
#include <cstring>
#include <string>
#include <utility>

KT_DEFINIR_CLASSE(EEcritureOptions, Exception)
KT_DEFINIR_CLASSE(TOptionsWrapper, TObject)
KT_DEFINIR_CLASSE_NOMMEE(TOptionsWrapper::TAutreInfo, u"TAutreInfo", TObject)
KT_DEFINIR_CLASSE(TOptionsWrapperRTTIBase, TOptionsWrapper)

KT_CHAINE_RESSOURCE(
    RS_QuestionLectureOptions_S,
    u"Voulez-vous lire le fichier xml (%s) d'options alors que le logiciel a été compilé en "
    u"mode release\r\net que le fichier xml ne contient pas forcément les options de "
    u"production ?");
// The arguments are the option's path, then its type as GetTypeOption words it.
KT_CHAINE_RESSOURCE(RS_TitreModificationOption_SS, u"Modification de %s (%s)");
KT_CHAINE_RESSOURCE(RS_EchecEcritureOptions_SS,
                    u"Impossible d'enregistrer le fichier d'options \"%s\" : %s");
KT_CHAINE_RESSOURCE(RS_LectureOptionsImpossible_SS,
                    u"Impossible de lire le fichier d'options \"%s\" : %s");
KT_CHAINE_RESSOURCE(RS_OptionsMisesDeCote_SSS,
                    u"Le fichier d'options \"%s\" est incorrect (%s) : il a été mis de côté "
                    u"sous le nom \"%s\" et les options gardent leurs valeurs par défaut.");
KT_CHAINE_RESSOURCE(RS_OptionsNonMisesDeCote_SS,
                    u"Le fichier d'options \"%s\" est incorrect (%s) et n'a pas pu être mis de "
                    u"côté : les options gardent leurs valeurs par défaut.");
KT_CHAINE_RESSOURCE(RS_RacineOptionsAbsente, u"document sans élément racine");
KT_CHAINE_RESSOURCE(
    RS_ServiceSaisieAbsent,
    u"Aucun service de saisie n'est associé aux options pour modifier cette valeur");

using TypeValeurProp = TProprietes::TypeValeurProp;

namespace {

// GetTypeOption indexes this table with the kind itself, so the entries must stay in the order of
// the tree's kinds, up to and including tvTDateTime. A kind added before that one needs its name
// at the same rank here.
constexpr const Char* kNomsGenres[] = {u"Integer", u"Cardinal", u"Int64",      u"Double",
                                       u"STRING",  u"Boolean",  u"Proprietes", u"Set",
                                       u"Blob",    u"TDateTime"};

// The folder is computed once per process.
const String& DossierOptions() {
    // The reference handed out stays valid because the string is static; the folder is worked out
    // on the first call and does not follow a later change.
    static const String dossier = CalculDossierSpecial::DossierInterneApplication();
    return dossier;
}

// The run time's date-and-time text in the user's conventions; the time is left out at
// midnight.
String TexteDateHeure(TDateTime AValeur) {
    const plateforme::TElementsDateHeure e = plateforme::DecoderDateTime(AValeur);
    // Only hours, minutes and seconds are tested. A value at 14:05:00 shows its time, while one at
    // 00:00:00 shows the date alone.
    const bool minuit = e.Heure == 0 && e.Minute == 0 && e.Seconde == 0;
    // In these patterns "nn" stands for minutes, since "mm" is the month.
    return DateFormat::FormaterDateHeure(minuit ? u"dd/mm/yyyy" : u"dd/mm/yyyy hh:nn:ss", AValeur,
                                         FormatSettings);
}

// Both bounds are included and the index restarts at 0: ordinals 2 to 4 give three names, the one
// for ordinal 2 at index 0. Readers of the list must therefore subtract the lowest ordinal, which
// is kept beside it as MinEnum.
std::vector<String> NomsEnumeration(PTypeInfo AType) {
    std::vector<String> noms;
    for (int64_t i = AType->MinValue; i <= AType->MaxValue; ++i)
        noms.push_back(plateforme::GetEnumName(AType, i));
    return noms;
}

// The element type of a set of an enumeration, or the enumeration itself; null when the
// type has no value names.
PTypeInfo TypeEnumere(PTypeInfo AType) {
    // The null test comes again after the step to the base type, because a set may have none.
    if (AType == nullptr) return nullptr;
    if (AType->Kind == tkSet) AType = AType->TypeBase;
    if (AType == nullptr || AType->Kind != tkEnumeration || AType->NomsEnumeration == nullptr)
        return nullptr;
    return AType;
}

} // namespace

// --- TOptionsWrapper ------------------------------------------------------------------------

TOptionsWrapper::TOptionsWrapper()
    : FProprietes(Creer<TProprietes>()), FProprietesDefaut(Creer<TProprietes>()) {}

// Both trees are owned here through plain pointers, which is why the class forbids copying: two
// wrappers would free the same trees.
TOptionsWrapper::~TOptionsWrapper() {
    FreeAndNil(FProprietes);
    FreeAndNil(FProprietesDefaut);
}

// The recorded information goes with the trees because AjouterInfo appends without looking for the
// path, and InfoOption returns the first match: after a second capture the old entry would still
// win. Pointers obtained from InfoOption die here.
void TOptionsWrapper::Vider() {
    FProprietes->Vider();
    FProprietesDefaut->Vider();
    FInfos.clear();
}

// Starts from empty trees, so edits made in the current tree and not yet applied are lost.
void TOptionsWrapper::CapturerOptions() {
    Vider();
    Lier(slCapturer);
}

// Only the current tree is read. On an error halfway, the fields already bound keep their new
// values; AppliquerOuRetablir is the entry that can undo this.
void TOptionsWrapper::AppliquerProprietes() {
    Lier(slAppliquer);
}

// No separator is added, so the folder's text must end with its own: "/x/" and the name "Options
// Demo" give "/x/Options Demo.xml". The name must be set before any file operation that relies on
// this path.
String TOptionsWrapper::NomFichier() const {
    return DossierOptions() + FNom + u".xml";
}

bool TOptionsWrapper::MettreDeCote(const String& ANomFichier, const String& ARaison) const {
    // Never deleted: the user's file goes aside under the first free name, and the journal
    // says where, since the options then silently keep their defaults.
    for (int n = 1; n < 1000; ++n) {
        // For "a.xml" the names tried are "a.xml.illisible", then "a.xml.illisible.2", and so on
        // up to ".999".
        const String cible = ANomFichier + u".illisible" + (n == 1 ? String() : u"." + IntToStr(n));
        if (plateforme::EntreeExiste(cible)) continue;
        // A failed rename ends the search instead of trying the next number. The journal entry
        // after the loop covers this case and the one where every name is taken.
        if (!plateforme::RenommerEntree(ANomFichier, cible)) break;
        plateforme::NoterEvenement(
            plateforme::EVENTLOG_WARNING_TYPE,
            Format(RS_OptionsMisesDeCote_SSS, {ANomFichier, ARaison, cible}));
        return true;
    }
    plateforme::NoterEvenement(plateforme::EVENTLOG_WARNING_TYPE,
                               Format(RS_OptionsNonMisesDeCote_SS, {ANomFichier, ARaison}));
    return false;
}

// The steps go from the cheapest refusal to the riskiest: presence, consent, bytes, XML, tree,
// then record. The record is touched only by the last one. A false result covers a missing file, a
// refusal by the user and a file found incorrect, so the caller can't tell them apart.
bool TOptionsWrapper::LireFichier(const String& ANomFichier) {
    const String nom = ANomFichier.empty() ? NomFichier() : ANomFichier;
    plateforme::TInfosFichier infos;
    // A missing file is an ordinary case and so is a folder bearing that name: both return
    // quietly, without a question or a journal entry.
    if (!plateforme::LireInfosFichier(nom, infos) || !infos.EstFichier) return false;

    // The question is asked only when the program was started without arguments. With at least one
    // argument, the file is read without a dialog. Any answer but yes leaves the file where it is.
    if (plateforme::ParamCount() == 0 &&
        MessageDlg(String(), Format(RS_QuestionLectureOptions_S, {ClassName()}), mtError,
                   TMsgDlgButtons{mbYes, mbNo}) != mrYes)
        return false;

    // A file that cannot be read is not set aside: the start stops on it, saying which.
    TBytes octets;
    if (!plateforme::LireFichier(nom, octets)) {
        // The file may vanish between the presence test and the read; that counts as absent, not
        // as an error. The error code has to be read straight after the failed call, before
        // another system call replaces it.
        if (plateforme::GetLastError() == plateforme::ERROR_FILE_NOT_FOUND) return false;
        throw EFOpenError(
            Format(RS_LectureOptionsImpossible_SS, {nom, plateforme::MessageDerniereErreur()}));
    }
    Ref<IDocumentXml> document = plateforme::NouveauDocumentXml();
    try {
        document->ChargerOctets(octets);
    } catch (const EDocumentXmlIncorrect& e) {
        MettreDeCote(nom, e.Message);
        return false;
    }
    Ref<IElementXml> racine = document->RacineDocument();
    // A document may load and still have no root element, and the tree is filled from that
    // element.
    if (!racine) {
        MettreDeCote(nom, RS_RacineOptionsAbsente);
        return false;
    }

    TSauvegardeurXML::LireXML(FProprietes, racine);
    // Errors of the property tree are the only ones handled here. AppliquerOuRetablir throws them
    // again after its own undoing, so in the record-bound template the fields already have their
    // former values when the file is set aside.
    try {
        AppliquerOuRetablir();
    } catch (const EExceptionPropriete& e) {
        MettreDeCote(nom, e.Message);
        return false;
    }
    return true;
}

// What is saved is the current tree, not the record: call CapturerOptions first if the fields were
// changed directly. Every failure derived from Exception or std::exception leaves as
// EEcritureOptions with the file's name, so a caller has one type to catch.
void TOptionsWrapper::EcrireFichier() {
    const String nom = NomFichier();
    try {
        Ref<IDocumentXml> document = TXMLUtils::NouveauDocumentAvecRacine(u"Options");
        TSauvegardeurXML::EcrireXML(FProprietes, document->RacineDocument());
        // A folder that cannot be made is reported by the saving. The same executable may run
        // under the server's account and the administrator's: the folders are the suite's.
        if (const size_t barre = nom.rfind(u'/'); barre != String::npos && barre > 0)
            plateforme::CreerDossiers(nom.substr(0, barre), plateforme::kDroitsDossierPartageSuite,
                                      plateforme::kDroitsDossierPartageSuite);
        // The rights are passed to the save itself, so they depend on the secrets declared by
        // then.
        TXMLUtils::SauverDocument(document, nom, DroitsFichier());
    } catch (const Exception& e) {
        throw EEcritureOptions(Format(RS_EchecEcritureOptions_SS, {nom, e.Message}));
    } catch (const std::exception& e) {
        // The text of a standard exception is bytes, taken as UTF-8 and converted before it joins
        // the message.
        throw EEcritureOptions(
            Format(RS_EchecEcritureOptions_SS, {nom, plateforme::DeUtf8(e.what())}));
    }
}

uint32_t TOptionsWrapper::DroitsFichier() const {
    if (!FSecret) return plateforme::kDroitsFichierConserves;
    // In octal, 0640 lets the owner read and write and the group read; 0600 leaves the owner alone
    // with access.
    return FLecteursSecret == lsGroupeSuite ? 0640 : 0600;
}

void TOptionsWrapper::DeclarerSecret(TypeLecteursSecret ALecteurs) {
    // The first declaration sets the readers whatever they were, since OublierSecrets clears only
    // the flag. Later ones can only widen: the group followed by the owner stays at the group. The
    // test must run before FSecret is set, or a first declaration could not be told from the next.
    if (!FSecret || ALecteurs == lsGroupeSuite) FLecteursSecret = ALecteurs;
    FSecret = true;
}

// Only the file goes; the trees and the record keep their values.
void TOptionsWrapper::SupprimerFichier() {
    plateforme::SupprimerEntree(NomFichier());
}

void TOptionsWrapper::EcrireNoeud(const Ref<INoeudXml>& ANoeud) {
    TSauvegardeurXML::EcrireXML(FProprietes, ANoeud);
}

// Same path as a file read from the tree onward, but an error goes to the caller, and nothing is
// set aside or noted in the journal.
void TOptionsWrapper::LireNoeud(const Ref<INoeudXml>& ANoeud) {
    TSauvegardeurXML::LireXML(FProprietes, ANoeud);
    AppliquerOuRetablir();
}

// The returned pointer is taken before the move and stays good as the list grows, because the
// vector moves the owning pointers and not the objects. The list keeps ownership, until Vider or
// destruction.
TOptionsWrapper::TAutreInfo* TOptionsWrapper::AjouterInfo(const String& APath,
                                                          const String& ADescription) {
    auto info = std::make_unique<TAutreInfo>();
    info->Description = ADescription;
    TAutreInfo* resultat = info.get();
    FInfos.push_back(TInfoNommee{APath, std::move(info)});
    return resultat;
}

// A linear search. A path that was never captured, such as a group's, gives null, so callers must
// test the result.
const TOptionsWrapper::TAutreInfo* TOptionsWrapper::InfoOption(const String& APath) const {
    for (const TInfoNommee& info : FInfos)
        if (info.Path == APath) return info.Info.get();
    return nullptr;
}

bool TOptionsWrapper::ValeurAAppliquer(const String& APath, TProprietes::TypeTypeProp AType,
                                       TypeValeurProp& AValeur) const {
    // An absent path isn't an error: the caller returns and the field keeps its value.
    if (!FProprietes->Chercher(APath, AValeur)) return false;
    // The kind is checked before a member of the value is read, since the callers go straight to
    // VInteger or VSet. The message gives the expected kind first, then the one found.
    if (AValeur.TypeProp != AType)
        throw EExceptionProprieteTypeMismatch(
            Format(RS_TypeMismatch_DD,
                   {static_cast<int32_t>(AType), static_cast<int32_t>(AValeur.TypeProp)}));
    return true;
}

template <class V>
void TOptionsWrapper::LierValeur(const String& APath, V* AChamp, const V* ADefaut,
                                 const String& ADescription, TypeSensLier ASens) {
    // The two directions differ in more than the copy: applying uses neither the default nor the
    // description and records nothing. The direction passed to the tree is seen from the variable:
    // sLire fills it, sEcrire stores it.
    if (ASens == slAppliquer) {
        FProprietes->Lier(APath, AChamp, TProprietes::sLire);
        return;
    }
    FProprietes->Lier(APath, AChamp, TProprietes::sEcrire);
    // Writing from the variable leaves it untouched.
    FProprietesDefaut->Lier(APath, const_cast<V*>(ADefaut), TProprietes::sEcrire);
    AjouterInfo(APath, ADescription);
}

// This overload and those after it fix the types a caller may bind; the template they share is
// private and defined in this file alone.
void TOptionsWrapper::LierOption(const String& APath, int32_t* AChamp, const int32_t* ADefaut,
                                 const String& ADescription, TypeSensLier ASens) {
    LierValeur(APath, AChamp, ADefaut, ADescription, ASens);
}

void TOptionsWrapper::LierOption(const String& APath, uint32_t* AChamp, const uint32_t* ADefaut,
                                 const String& ADescription, TypeSensLier ASens) {
    LierValeur(APath, AChamp, ADefaut, ADescription, ASens);
}

void TOptionsWrapper::LierOption(const String& APath, int64_t* AChamp, const int64_t* ADefaut,
                                 const String& ADescription, TypeSensLier ASens) {
    LierValeur(APath, AChamp, ADefaut, ADescription, ASens);
}

void TOptionsWrapper::LierOption(const String& APath, double* AChamp, const double* ADefaut,
                                 const String& ADescription, TypeSensLier ASens) {
    LierValeur(APath, AChamp, ADefaut, ADescription, ASens);
}

void TOptionsWrapper::LierOption(const String& APath, TDateTime* AChamp, const TDateTime* ADefaut,
                                 const String& ADescription, TypeSensLier ASens) {
    LierValeur(APath, AChamp, ADefaut, ADescription, ASens);
}

void TOptionsWrapper::LierOption(const String& APath, String* AChamp, const String* ADefaut,
                                 const String& ADescription, TypeSensLier ASens) {
    LierValeur(APath, AChamp, ADefaut, ADescription, ASens);
}

void TOptionsWrapper::LierOption(const String& APath, Boolean* AChamp, const Boolean* ADefaut,
                                 const String& ADescription, TypeSensLier ASens) {
    LierValeur(APath, AChamp, ADefaut, ADescription, ASens);
}

void TOptionsWrapper::LierOptionEnum(const String& APath, void* AChamp, const void* ADefaut,
                                     const String& ADescription, TypeSensLier ASens,
                                     PTypeInfo AType) {
    // The field comes as an untyped pointer, so the type information is what tells LireOrdinal how
    // to read it. The tree holds the ordinal as a plain integer, which is why the apply side asks
    // for tvInteger.
    if (ASens == slCapturer) {
        FProprietes->Ajouter(
            APath, TypeValeurProp(static_cast<int32_t>(plateforme::LireOrdinal(AChamp, AType))));
        FProprietesDefaut->Ajouter(
            APath, TypeValeurProp(static_cast<int32_t>(plateforme::LireOrdinal(ADefaut, AType))));
        TAutreInfo* info = AjouterInfo(APath, ADescription);
        info->StrDuType = String(AType->Name());
        info->MinEnum = static_cast<int32_t>(AType->MinValue);
        info->ListeEnum = NomsEnumeration(AType);
        return;
    }
    TypeValeurProp valeur;
    if (!ValeurAAppliquer(APath, TProprietes::tvInteger, valeur)) return;
    const int64_t ordinal = valeur.VInteger;
    // With ordinals 0 to 2 and a default of 1, a stored 2 is written as it is, while a stored 7
    // puts 1 in both the field and the tree.
    if (ordinal >= AType->MinValue && ordinal <= AType->MaxValue) {
        plateforme::EcrireOrdinal(AChamp, AType, ordinal);
        return;
    }
    // An ordinal the type does not have would leave the field invalid: the default stands,
    // in the field and in the tree.
    const int64_t defaut = plateforme::LireOrdinal(ADefaut, AType);
    plateforme::EcrireOrdinal(AChamp, AType, defaut);
    FProprietes->Affecter(APath, TypeValeurProp(static_cast<int32_t>(defaut)));
}

void TOptionsWrapper::LierOptionSet(const String& APath, void* AChamp, const void* ADefaut,
                                    const String& ADescription, TypeSensLier ASens, int32_t ATaille,
                                    PTypeInfo AType) {
    if (ASens == slCapturer) {
        FProprietes->AjouterSet(APath, AChamp, ATaille);
        FProprietesDefaut->AjouterSet(APath, ADefaut, ATaille);
        TAutreInfo* info = AjouterInfo(APath, ADescription);
        // A plain set has no value names, so its type name and list stay empty. GetTypeOption and
        // GetValeurOption then fall back on the generic kind and the encoded text.
        if (PTypeInfo element = TypeEnumere(AType)) {
            info->StrDuType = String(element->Name());
            info->MinEnum = static_cast<int32_t>(element->MinValue);
            info->ListeEnum = NomsEnumeration(element);
        }
        return;
    }
    TypeValeurProp valeur;
    if (!ValeurAAppliquer(APath, TProprietes::tvSet, valeur)) return;
    // The image goes back byte for byte, with the size used at capture. Unlike an enumeration, its
    // members are not compared with the type's bounds.
    std::memcpy(AChamp, valeur.VSet.Octets(), static_cast<size_t>(ATaille));
}

// Each tree is tested on its own, and whatever already stands at the path is kept. Adding the
// group to both keeps their shapes alike.
void TOptionsWrapper::AjouterGroupe(const String& APath) {
    for (TProprietes* arbre : {FProprietes, FProprietesDefaut})
        if (!arbre->ProprieteExiste(APath)) arbre->Ajouter(APath, Creer<TProprietes>());
}

// --- the editor's view ----------------------------------------------------------------------

int32_t TOptionsWrapper::NbOptions() const {
    // Counting walks the whole tree, as does finding an option by index, so a loop over all
    // indexes costs the square of their number.
    int32_t n = 0;
    for (auto it = FProprietes->begin(); it != FProprietes->end(); ++it)
        ++n;
    return n;
}

// An index below 0 or past the end raises nothing: the path comes back empty with a default-built
// value. An index is only a rank in the current walk, so adding or removing a path can shift those
// that follow.
void TOptionsWrapper::GetOption(int32_t AIndice, String& APath, TypeValeurProp& AValeur) const {
    APath.clear();
    AValeur = TypeValeurProp();
    if (AIndice < 0) return;
    int32_t n = 0;
    for (const TProprietes::TypeCoupleEnumere& couple : *FProprietes)
        if (n++ == AIndice) {
            APath = couple.PathProp;
            AValeur = couple.ValeurProp;
            return;
        }
}

String TOptionsWrapper::GetNomOption(int32_t AIndice) const {
    String path;
    TypeValeurProp valeur;
    GetOption(AIndice, path, valeur);
    return path;
}

String TOptionsWrapper::GetDescriptionOption(int32_t AIndice) const {
    const TAutreInfo* info = InfoOption(GetNomOption(AIndice));
    return info ? info->Description : String();
}

String TOptionsWrapper::GetTypeOption(int32_t AIndice) const {
    String path;
    TypeValeurProp valeur;
    GetOption(AIndice, path, valeur);
    const TAutreInfo* info = InfoOption(path);
    // The enumeration's own name is preferred; for a set of one, this is the element type's name.
    if (info && !info->StrDuType.empty()) return info->StrDuType;
    return valeur.TypeProp <= TProprietes::tvTDateTime ? String(kNomsGenres[valeur.TypeProp])
                                                       : String();
}

String TOptionsWrapper::GetValeurOption(int32_t AIndice) const {
    String path;
    TypeValeurProp valeur;
    GetOption(AIndice, path, valeur);
    const TAutreInfo* info = InfoOption(path);
    const bool avecNoms = info && !info->ListeEnum.empty();
    switch (valeur.TypeProp) {
    case TProprietes::tvInteger: {
        if (!avecNoms) return IntToStr(valeur.VInteger);
        // The subtraction is done in 64 bits so that it can't overflow. With a lowest ordinal of
        // 2, the value 3 gives rank 1, the second name.
        const int64_t rang = int64_t{valeur.VInteger} - info->MinEnum;
        if (rang >= 0 && rang < static_cast<int64_t>(info->ListeEnum.size()))
            return info->ListeEnum[static_cast<size_t>(rang)];
        return IntToStr(rang);
    }
    case TProprietes::tvCardinal:
        return UIntToStr(valeur.VCardinal);
    case TProprietes::tvInt64:
        return IntToStr(valeur.VInt64);
    case TProprietes::tvDouble:
        return Format(u"%g", {valeur.VDouble});
    case TProprietes::tvTDateTime:
        return TexteDateHeure(TDateTime(valeur.VTDateTime));
    case TProprietes::tvString:
        return valeur.VersString();
    case TProprietes::tvBoolean:
        return valeur.VersBoolean() ? u"TRUE" : u"FALSE";
    case TProprietes::tvProprietes:
        return u"...";
    case TProprietes::tvBlob:
        return u"Blob";
    case TProprietes::tvSet: {
        if (!avecNoms) {
            String texte;
            TEncodageSetOf::EncoderSetOfEnCHaine(texte, valeur.VSet);
            return texte;
        }
        // Bit 0 of the image stands for the first ordinal of the lowest value's byte.
        const int64_t premier = (info->MinEnum / 8) * 8;
        String texte = u"[";
        bool suivant = false;
        for (int bit = 0; bit < 256; ++bit) {
            if (!valeur.VSet.Contient(static_cast<Byte>(bit))) continue;
            const int64_t ordinal = premier + bit;
            const int64_t rang = ordinal - info->MinEnum;
            // The separator goes before each member but the first, so an empty set reads "[]".
            if (suivant) texte += u", ";
            suivant = true;
            texte += rang >= 0 && rang < static_cast<int64_t>(info->ListeEnum.size())
                         ? info->ListeEnum[static_cast<size_t>(rang)]
                         : IntToStr(ordinal);
        }
        return texte + u"]";
    }
    }
    return String();
}

// Compares the two trees, not the record: an edit counts at once, even before it is applied.
bool TOptionsWrapper::EstValeurParDefaut(int32_t AIndice) const {
    String path;
    TypeValeurProp valeur;
    GetOption(AIndice, path, valeur);
    return valeur == FProprietesDefaut->GetAvecException(path);
}

// Changes the current tree only. AppliquerProprietes is still needed to reach the record, and
// EcrireFichier to reach the file.
bool TOptionsWrapper::RemettreValeurParDefaut(int32_t AIndice) {
    const String path = GetNomOption(AIndice);
    FProprietes->Affecter(path, FProprietesDefaut->GetAvecException(path));
    return true;
}

bool TOptionsWrapper::ModifierOption(int32_t AIndice, TObject* AProprietaire) {
    String path;
    TypeValeurProp valeur;
    GetOption(AIndice, path, valeur);
    // A Boolean has only one other value, so it is flipped without a dialog and needs no editing
    // service. The other kinds do need one.
    if (valeur.TypeProp == TProprietes::tvBoolean) {
        FProprietes->Affecter(path, TypeValeurProp(Boolean(!valeur.VersBoolean())));
        return true;
    }
    if (!FServiceSaisie) throw Exception(RS_ServiceSaisieAbsent);
    const TAutreInfo* info = InfoOption(path);
    // An empty list with a lasting address, used when the option has no recorded information; both
    // branches of the choice below are then existing lists and no copy is made.
    static const std::vector<String> kAucunNom;
    // The service works on a copy, and the tree receives it only when the service returns true.
    TypeValeurProp edite = valeur;
    if (FServiceSaisie->SaisirValeur(
            edite, Format(RS_TitreModificationOption_SS, {path, GetTypeOption(AIndice)}),
            AProprietaire, info ? info->ListeEnum : kAucunNom, info ? info->MinEnum : 0))
        FProprietes->Affecter(path, edite);
    return true;
}

// --- TOptionsWrapperRTTIBase ----------------------------------------------------------------

void TOptionsWrapperRTTIBase::InitialiserBase(void* AEnregistrement, const void* ADefaut,
                                              PTypeInfo AType) {
    // Clearing the options and secrets first lets a wrapper be bound again without mixing two
    // records. The trees are not filled here: CapturerOptions does that. A type without
    // DeclNomOptions leaves the name as it was.
    FEnregistrement = AEnregistrement;
    FDefautLie = ADefaut;
    FOptions.clear();
    OublierSecrets();
    std::unique_ptr<TCustomAttribute> nom =
        plateforme::CreerAttribut(AType->Attributs, DeclNomOptions::ClassInfo());
    if (nom) FNom = static_cast<DeclNomOptions*>(nom.get())->Description();
    CollecterOptions(AType, 0, String());
}

// Walks the fields depth first, adding up offsets and joining names with dots. A nested record "a"
// at offset 16 with a field "b" at offset 4 yields the path "a.b" at offset 20, counted from the
// outermost record.
void TOptionsWrapperRTTIBase::CollecterOptions(PTypeInfo AType, int32_t AOffsetBase,
                                               const String& APrefixe) {
    for (const plateforme::TChampRecord& champ : AType->ChampsRecord()) {
        if (champ.Type == nullptr) continue;
        const int32_t offset = AOffsetBase + static_cast<int32_t>(champ.Offset);
        const String path = APrefixe + String(champ.Nom);
        const auto attributs = plateforme::CreerAttributs(champ.Attributs);
        // Attributes are gone through twice because the secret one may be listed before
        // DeclOption; a single pass would miss it.
        bool option = false;
        for (const auto& attribut : attributs)
            if (attribut->InheritsFrom(DeclOption::ClassInfo())) {
                option = true;
                AjouterInfoOpt(path, static_cast<DeclOption*>(attribut.get())->Description(),
                               offset, static_cast<int32_t>(champ.Type->Taille), champ.Type);
            }
        // Only an option's value reaches the file.
        for (const auto& attribut : attributs)
            if (option && attribut->InheritsFrom(DeclOptionSecrete::ClassInfo()))
                DeclarerSecret(static_cast<DeclOptionSecrete*>(attribut.get())->Lecteurs());
        // Nested records are entered whether or not they carry DeclOption themselves, so options
        // inside them are found either way.
        if (champ.Type->Kind == tkRecord) CollecterOptions(champ.Type, offset, path + u".");
    }
}

void TOptionsWrapperRTTIBase::AjouterInfoOpt(const String& APath, const String& ADescription,
                                             int32_t AOffset, int32_t ATaille, PTypeInfo AType) {
    FOptions.push_back(TypeInfoOpt{APath, ADescription, AOffset, ATaille, AType});
}

// Does nothing in either direction until a record is bound. The same offset serves the record and
// the defaults because both have the same type. A field whose type matches none of the branches is
// not bound.
void TOptionsWrapperRTTIBase::Lier(TypeSensLier ASens) {
    if (FEnregistrement == nullptr) return;
    for (const TypeInfoOpt& option : FOptions) {
        auto* champ = static_cast<uint8_t*>(FEnregistrement) + option.Offset;
        const auto* defaut = static_cast<const uint8_t*>(FDefautLie) + option.Offset;
        const PTypeInfo type = option.Type;
        // Exact types are tested before kinds, so that a Boolean is bound as one even where its
        // kind would also match a later branch.
        if (type == TypeInfo<Boolean>()) {
            LierOption(option.Path, reinterpret_cast<Boolean*>(champ),
                       reinterpret_cast<const Boolean*>(defaut), option.Description, ASens);
        } else if (type == TypeInfo<Cardinal>()) {
            LierOption(option.Path, reinterpret_cast<uint32_t*>(champ),
                       reinterpret_cast<const uint32_t*>(defaut), option.Description, ASens);
        } else if (type == TypeInfo<Integer>()) {
            LierOption(option.Path, reinterpret_cast<int32_t*>(champ),
                       reinterpret_cast<const int32_t*>(defaut), option.Description, ASens);
        } else if (type == TypeInfo<String>()) {
            LierOption(option.Path, reinterpret_cast<String*>(champ),
                       reinterpret_cast<const String*>(defaut), option.Description, ASens);
        } else if (type->Kind == tkEnumeration) {
            LierOptionEnum(option.Path, champ, defaut, option.Description, ASens, type);
        } else if (type->Kind == tkSet) {
            LierOptionSet(option.Path, champ, defaut, option.Description, ASens, option.Taille,
                          type);
        } else if (type->Kind == tkFloat && type->Taille == 8) {
            // Every 8-byte float is bound as a moment, whatever the field means.
            TDateTime valeur, valeurDefaut;
            std::memcpy(&valeur.Valeur, champ, sizeof(double));
            std::memcpy(&valeurDefaut.Valeur, defaut, sizeof(double));
            LierOption(option.Path, &valeur, &valeurDefaut, option.Description, ASens);
            // The local was loaded from the field beforehand, so if the tree has no such path the
            // copy puts back the same value. The captured direction has nothing to return.
            if (ASens == slAppliquer) std::memcpy(champ, &valeur.Valeur, sizeof(double));
        } else if (type->Kind == tkInt64) {
            int64_t valeur, valeurDefaut;
            std::memcpy(&valeur, champ, sizeof(valeur));
            std::memcpy(&valeurDefaut, defaut, sizeof(valeurDefaut));
            LierOption(option.Path, &valeur, &valeurDefaut, option.Description, ASens);
            // Same round trip as for the floats: the bind works on a local copy, and only applying
            // writes it back.
            if (ASens == slAppliquer) std::memcpy(champ, &valeur, sizeof(valeur));
        }
    }
}

// --- registration and start-up ----------------------------------------------------------------

namespace OptionsWrapper {

namespace {
std::vector<TClass>& Classes() {
    // A static inside the function is built on first use, so modules can register while they
    // initialise, whatever their order.
    static std::vector<TClass> classes;
    return classes;
}
} // namespace

void EnregistrerClasseWrapper(TClass AClasse) {
    // These checks are made at registration because the start-up loop calls the factory and casts
    // its result with no test of its own. A class registered twice is kept twice, and its file is
    // read twice.
    if (AClasse == nullptr || AClasse->Fabrique == nullptr ||
        !AClasse->HeriteDe(TOptionsWrapper::ClassInfo()))
        throw Exception(Format(u"La classe %s n'est pas une classe d'options instanciable",
                               {AClasse ? AClasse->ClassName() : String(u"nil")}));
    Classes().push_back(AClasse);
}

std::vector<TClass> ClassesEnregistrees() {
    // The caller gets a copy, which later registrations or the emptying of the list don't change.
    return Classes();
}

void ChargerOptionsAuDemarrage() {
    // The loop runs over the live list, so building or reading a wrapper must not register a
    // class: growing the vector could invalidate the iteration.
    for (TClass classe : Classes()) {
        TObject* objet = classe->Fabrique();
        // Frees the instance on leaving each turn, even when LireFichier throws because the file
        // can't be read. Such an exception also stops the loop, and the list is then not emptied.
        struct TLiberation {
            TObject* Objet;
            ~TLiberation() { Objet->Free(); }
        } liberation{objet};
        // The result is ignored: a missing, refused or incorrect file doesn't prevent the next
        // class from being read.
        static_cast<TOptionsWrapper*>(objet)->LireFichier();
    }
    Classes().clear();
}

void Finaliser() {
    Classes().clear();
}

} // namespace OptionsWrapper
