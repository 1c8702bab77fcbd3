/*
 * Loads and saves a user dictionary file, and keeps the one reference through which the process
 * reaches its spell checker. LoadDic reads the file into a string list, sets a marked first line
 * apart and remembers the encoding; SaveDic writes the list back in that encoding. The checker
 * sits in a static reference that Init replaces, SetNil empties and TryGet reads. A last helper
 * builds the HTML text shown when a language's checker fails to load.
 */
#include "CommunProduits/Affichage/dialogs/I_SpellKorva.h"

#include "foundation/text/FragmentSgml.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/ErreursSysteme.h"
#include "platform/rtl/FluxFichier.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/ListeChaines.h"
#include "platform/system/CorrecteursOrthographe.h"
#include "platform/system/InfosFichier.h"

#include <utility>

KT_CHAINE_RESSOURCE(RS_ChargementCorrecteurEchoue,
                    u"Le chargement du correcteur pour la langue « %s » a échoué.");
KT_CHAINE_RESSOURCE(RS_ModuleCorrecteurManquant,
                    u"Soit la langue a été installée sans son module de correcteur orthographique "
                    u"soit des mises à jour sont en attente.");
KT_CHAINE_RESSOURCE(RS_LienParametresLangues,
                    u"Rendez-vous dans les <a href=\"%s\">Paramètres des langues</a> du système "
                    u"pour régler le problème.");

KT_CHAINE_RESSOURCE(RS_DictionnaireIllisibleNonRemplace_S,
                    u"Le dictionnaire personnel « %s » ne peut pas être lu : il n'est pas "
                    u"remplacé.");

namespace {
constexpr std::u16string_view kMarqueEnTete = u"#LID";
} // namespace

// --- TFileDicObj ---

TFileDicObj::TFileDicObj() : FileLines(std::make_unique<TStringList>()) {}

TFileDicObj::~TFileDicObj() = default;

bool TFileDicObj::DicIsPresent() const {
    plateforme::TInfosFichier infos;
    // An empty path, or one that leads to something other than a file, counts as absent: LoadDic
    // then returns at once and SaveDic skips its trial read.
    return !FilePath.empty() && plateforme::LireInfosFichier(FilePath, infos) && infos.EstFichier;
}

void TFileDicObj::LoadDic() {
    if (!DicIsPresent()) return;
    String texte;
    const TEncoding* encodage = nullptr;
    if (!plateforme::LireTexteDictionnaire(FilePath, texte, encodage))
        throw EFOpenError(Format(plateforme::RS_ErreurOuvertureFichier,
                                 {FilePath, plateforme::MessageDerniereErreur()}));
    // Members change only from here on, after the read succeeded, so a failed read leaves the
    // former lines, header and encoding in place.
    Encodage = encodage;
    FileLines->Clear();
    FileLines->SetText(texte);
    // The marker may stand anywhere in the first line, not just at its start. That line is taken
    // out of the list so it is not treated as a word; a file without the marker keeps all its
    // lines.
    if (FileLines->Count() > 0 && FileLines->Strings(0).find(kMarqueEnTete) != String::npos) {
        DicFileHeaderLangID = FileLines->Strings(0);
        FileLines->Delete(0);
    }
}

void TFileDicObj::SaveDic() {
    // A file that cannot be read holds words nobody saw: never written over.
    if (DicIsPresent()) {
        // Both results of this trial read are dropped: it only proves the file readable, and the
        // encoding written below stays the one LoadDic kept, or Unicode if nothing was loaded.
        String texte;
        const TEncoding* encodage = nullptr;
        if (!plateforme::LireTexteDictionnaire(FilePath, texte, encodage))
            throw EFCreateError(Format(RS_DictionnaireIllisibleNonRemplace_S, {FilePath}));
    }
    // Written whole beside the file then renamed over it: a failed write keeps the words.
    plateforme::EcrireTexteDictionnaire(FilePath, FileLines->Text(),
                                        Encodage ? Encodage : TEncoding::Unicode());
}

// --- TSpellKorva ---

namespace {
Ref<IKorvaSpellChecker>& CorrecteurProcessus() {
    static Ref<IKorvaSpellChecker> correcteur;
    return correcteur;
}
} // namespace

void TSpellKorva::Init(const Ref<IKorvaSpellChecker>& AKorvaSpellChecker) {
    // The new checker is in place before the former reference is released at the end of the scope,
    // so code run by that release already finds the new one through TryGet.
    Ref<IKorvaSpellChecker> ancien = std::exchange(CorrecteurProcessus(), AKorvaSpellChecker);
}

void TSpellKorva::SetNil() {
    // Released outside the holder: a checker's destructor may look at the holder.
    Ref<IKorvaSpellChecker> ancien =
        std::exchange(CorrecteurProcessus(), Ref<IKorvaSpellChecker>());
}

bool TSpellKorva::TryGet(Ref<IKorvaSpellChecker>& AKorvaSpellChecker) {
    // Assigned in both cases: on False the caller's reference is null, whatever it held before.
    AKorvaSpellChecker = CorrecteurProcessus();
    return static_cast<bool>(AKorvaSpellChecker);
}

// --- TGenHTML ---

String TGenHTML::SpellCheckerNotSupported(const String& ALangue, const String& AParametreWnd) {
    // The language's name comes from a folder of the user's: text, never markup.
    return Format(RS_ChargementCorrecteurEchoue, {FragmentSgml::EchapperTexte(ALangue, true)}) +
           u"<br />" + RS_ModuleCorrecteurManquant.Texte() + u"<br />" +
           Format(RS_LienParametresLangues, {FragmentSgml::EchapperTexte(AParametreWnd, true)});
}
