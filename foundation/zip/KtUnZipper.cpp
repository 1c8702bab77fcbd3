/*
 * Reads zip archives by driving an archive object that this class owns, and adds mask matching, a
 * selection and progress in percent. Opening passes a file or a caller's stream to the archive;
 * extraction by mask, by name or of everything then comes down to an entry index given to
 * ExtraireIndice. That method writes under the base directory according to the options, so both
 * must be set before extracting. Masks go through the free functions, which bring mask and entry
 * name to the same separators and case before comparing them.
 */
#include "foundation/zip/KtUnZipper.h"

#include "foundation/zip/KtZipFile.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/FonctionsNationales.h"
#include "platform/system/InfosFichier.h"

#include <algorithm>
#include <cmath>

KT_DEFINIR_CLASSE(TKtUnZipper, TObjetInterfacable, IUnZipper)

KT_CHAINE_RESSOURCE(RS_ZipEntreeIntrouvable, u"Entrée introuvable dans le fichier zip : \"%s\"");

namespace {

String AvecBarresInverses(String ANom) {
    std::replace(ANom.begin(), ANom.end(), u'/', u'\\');
    return ANom;
}

String Majuscules(String ATexte) {
    for (Char& c : ATexte)
        c = plateforme::MajusculeCaractere(c);
    return ATexte;
}

// Compares the text from position i with the pattern from position j, case included. The loop
// consumes one character of each side per turn and recurses only for a star, so the depth grows
// with the stars in the pattern and not with the length of the text.
bool CorrespondDepuis(const String& t, size_t i, const String& m, size_t j) {
    for (;;) {
        if (i == t.size() && j == m.size()) return true;
        if (i == t.size() || j == m.size()) return false;
        if (m[j] == u'*') {
            if (j + 1 == m.size()) return true;
            // Tries each possible end of the star's run: for "AB.TXT" and "*.TXT", the rest ".TXT"
            // fails at positions 0 and 1 and matches at 2.
            for (size_t k = i; k < t.size(); ++k)
                if (CorrespondDepuis(t, k, m, j + 1)) return true;
            return false;
        }
        // "?" stands for exactly one character, whatever it is.
        if (m[j] != u'?' && m[j] != t[i]) return false;
        ++i;
        ++j;
    }
}

// Splits "dir\file" at the last "\".
void Separer(const String& AChemin, String& ARepertoire, String& AFichier) {
    // "a\b\c.txt" gives "a\b" and "c.txt"; a name without "\" has an empty directory.
    const size_t p = AChemin.rfind(u'\\');
    if (p == String::npos) {
        ARepertoire.clear();
        AFichier = AChemin;
    } else {
        ARepertoire = AChemin.substr(0, p);
        AFichier = AChemin.substr(p + 1);
    }
}

// The local date of an entry on the written file.
void FixerDate(const String& AChemin, uint32_t ADateDos) {
    plateforme::FixerDateDerniereEcriture(AChemin, ZipEntete::DateDepuisDos(ADateDos));
}

} // namespace

namespace KtUnZipper {

bool CorrespondMotif(const String& ATexte, const String& AMotif) {
    if (ATexte.empty()) return AMotif.empty();
    // Handled apart because "*.*" must also accept a name without a dot, which the general
    // comparison would refuse.
    if (AMotif == u"*.*" || AMotif == u"*") return true;
    return CorrespondDepuis(ATexte, 0, AMotif, 0);
}

bool CorrespondMasque(const String& AMasque, const String& ANomEntree, bool ARepertoire) {
    String masque = AvecBarresInverses(AMasque);
    // Drops the server and share of a network path by finding the fourth "\":
    // "\\srv\share\dir\*.txt" becomes "dir\*.txt". A mask with fewer than four becomes empty and
    // then matches no entry that has a file name.
    if (masque.starts_with(u"\\\\")) {
        size_t p = 0;
        for (int n = 0; n < 4 && p != String::npos; ++n)
            p = masque.find(u'\\', n == 0 ? 0 : p + 1);
        masque = p == String::npos ? String() : masque.substr(p + 1);
    } else if (const size_t p = masque.find(u':'); p != String::npos) {
        // "C:\dir\*.txt" becomes "dir\*.txt", since entry names are compared as relative paths.
        masque.erase(0, p + 1);
        if (!masque.empty() && masque[0] == u'\\') masque.erase(0, 1);
    }
    String nom = AvecBarresInverses(ANomEntree);
    // A directory entry "docs/" must lose its last separator, or its file part would be empty and
    // the mask "docs" would miss it.
    if (ARepertoire && !nom.empty() && nom.back() == u'\\') nom.pop_back();
    // The comparison is exact, so both sides have to be folded here.
    masque = Majuscules(masque);
    nom = Majuscules(nom);
    String repMasque, fichierMasque, repNom, fichierNom;
    Separer(masque, repMasque, fichierMasque);
    Separer(nom, repNom, fichierNom);
    // A mask without a directory applies at every level: "*.txt" accepts "docs\a.txt". With one,
    // the directory parts must match too, so "docs\*.txt" refuses "docs\sub\a.txt".
    if (!repMasque.empty() && !CorrespondMotif(repNom, repMasque)) return false;
    return CorrespondMotif(fichierNom, fichierMasque);
}

bool CorrespondMasques(const String& AMasques, const String& ANomEntree, bool ARepertoire) {
    size_t debut = 0;
    while (debut <= AMasques.size()) {
        size_t fin = AMasques.find(u';', debut);
        if (fin == String::npos) fin = AMasques.size();
        const String masque(Trim(AMasques.substr(debut, fin - debut)));
        // For the last mask this gives size + 1, which ends the loop. Empty pieces, as in "a;;b",
        // are skipped, so an empty list matches nothing.
        debut = fin + 1;
        if (!masque.empty() && CorrespondMasque(masque, ANomEntree, ARepertoire)) return true;
    }
    return false;
}

int Pourcentage(int64_t APosition, int64_t ATaille) {
    if (APosition <= 0 || ATaille <= 0) return 0;
    if (APosition >= ATaille) return 100;
    // Rounds down, so 299 of 300 gives 99 and 100 is kept for a finished entry. The product is
    // unsigned to leave more room before it overflows.
    return static_cast<int>(static_cast<uint64_t>(APosition) * 100 /
                            static_cast<uint64_t>(ATaille));
}

} // namespace KtUnZipper

TKtUnZipper::TKtUnZipper() : TObjetInterfacable(true), FZipFile(new TKtZipFile) {}

TKtUnZipper::~TKtUnZipper() {
    delete FZipFile;
}

void TKtUnZipper::OuvrirFichier(const String& ANomFichier) {
    FZipFile->Open(ANomFichier, zmRead);
    FFluxAppelant = false;
}

void TKtUnZipper::OuvrirFlux(TStream* AFlux) {
    // Reading starts at the beginning of the stream, wherever the caller left its position.
    if (AFlux) AFlux->SetPosition(0);
    FZipFile->Open(AFlux, zmRead);
    FFluxAppelant = true;
}

void TKtUnZipper::OuvrirFluxBis(TStream* AFlux) {
    OuvrirFlux(AFlux);
}

void TKtUnZipper::Fermer() {
    // The caller's stream stays readable until the unzipper goes.
    if (!FFluxAppelant) FZipFile->Close();
}

void TKtUnZipper::ExtraireTout() {
    if (FZipFile->Mode() != zmRead && FZipFile->Mode() != zmReadWrite)
        throw EZipException(plateforme::RS_ZipOuvertLecture);
    for (int i = 0; i < FZipFile->FileCount(); ++i) {
        const String nom = NomFichier(i);
        // Directory entries are passed over, whether marked as such or only recognizable by a name
        // ending in a separator.
        if (TZipFile::EstRepertoire(FZipFile->FileInfo(i)) || nom.empty() || nom.back() == u'\\')
            continue;
        ExtraireIndice(i);
    }
}

void TKtUnZipper::ExtraireMasques(const String& AMasques) {
    for (int i = 0; i < FZipFile->FileCount(); ++i) {
        const bool repertoire = TZipFile::EstRepertoire(FZipFile->FileInfo(i));
        if (repertoire && !(FOptions & kZipOptionRepertoires)) continue;
        if (KtUnZipper::CorrespondMasques(AMasques, FZipFile->FileName(i), repertoire))
            ExtraireIndice(i);
    }
}

// Turns a missing name into an exception, so that the methods working by name do not pass a
// negative index to the archive.
int TKtUnZipper::IndiceExistant(const String& ANom) {
    const int i = FZipFile->IndexOf(ANom);
    if (i < 0) {
        String texte(RS_ZipEntreeIntrouvable);
        // The resource text must keep its "%s", which is replaced here by the entry name.
        texte.replace(texte.find(u"%s"), 2, ANom);
        throw EZipException(texte);
    }
    return i;
}

void TKtUnZipper::ExtraireFichier(const String& ANom) {
    ExtraireIndice(IndiceExistant(ANom));
}

// Extraction by index, by name, by masks and of everything ends here, so the options and the date
// are handled in one place.
void TKtUnZipper::ExtraireIndice(int AIndice) {
    const String chemin =
        FZipFile->Extract(AIndice, FRepertoireBase, (FOptions & kZipOptionSousDossiers) != 0);
    if (plateforme::EntreeExiste(chemin))
        FixerDate(chemin, FZipFile->FileInfo(AIndice).ModifiedDateTime);
}

void TKtUnZipper::ExtraireVersFluxParNom(const String& ANom, TStream* AFlux) {
    FZipFile->Read(IndiceExistant(ANom), AFlux);
}

void TKtUnZipper::ExtraireVersFlux(int AIndice, TStream* AFlux) {
    FZipFile->Read(AIndice, AFlux);
}

void TKtUnZipper::ExtraireIndiceNomImpose(int AIndice, const String& ANomRelatif) {
    FZipFile->ExtractAs(AIndice, FRepertoireBase, ANomRelatif);
}

TStream* TKtUnZipper::RecupererFluxCompresse(int AIndice) {
    return FZipFile->RecupererFluxCompresse(AIndice);
}

void TKtUnZipper::Selectionner(const String& AMasque, bool AMasqueUnique) {
    for (int i = 0; i < FZipFile->FileCount(); ++i) {
        const TZipHeader& h = FZipFile->FileInfo(i);
        const bool repertoire = TZipFile::EstRepertoire(h);
        const String nom = FZipFile->FileName(i);
        const bool correspond = AMasqueUnique
                                    ? KtUnZipper::CorrespondMasque(AMasque, nom, repertoire)
                                    : KtUnZipper::CorrespondMasques(AMasque, nom, repertoire);
        // Entries already chosen are skipped, so successive calls add up without duplicates:
        // "*.txt" then "a.*" holds "a.txt" once.
        if (correspond && !EstSelectionne(i)) {
            // The header and the index are added together; both lists must keep the same length
            // and order.
            FSelection.push_back(h);
            FIndicesSelection.push_back(i);
        }
    }
}

void TKtUnZipper::ViderSelection() {
    FSelection.clear();
    FIndicesSelection.clear();
}

int TKtUnZipper::NombreFichiers() {
    return FZipFile->FileCount();
}

int TKtUnZipper::IndiceDe(const String& ANom) {
    return FZipFile->IndexOf(ANom);
}

String TKtUnZipper::NomFichier(int AIndice) {
    return AvecBarresInverses(FZipFile->FileName(AIndice));
}

String TKtUnZipper::NomFichierBis(int AIndice) {
    return NomFichier(AIndice);
}

bool TKtUnZipper::EstSelectionne(int AIndice) {
    return std::find(FIndicesSelection.begin(), FIndicesSelection.end(), AIndice) !=
           FIndicesSelection.end();
}

bool TKtUnZipper::EstOuvert() {
    // Stays true after Fermer when the archive was opened on a caller's stream, because Fermer
    // then leaves it open.
    return FZipFile->Mode() != zmClosed;
}

std::vector<int> TKtUnZipper::IndicesSelectionnes() {
    return FIndicesSelection;
}

void TKtUnZipper::SetOnProgression(const TOnProgressionZip& AGestionnaire) {
    FOnProgression = AGestionnaire;
    if (!FOnProgression) {
        FZipFile->OnProgress = nullptr;
        return;
    }
    // The handler is looked up through this object at each call, not copied into the closure.
    // Capturing this requires that the archive not outlive the unzipper, whose destructor deletes
    // it.
    FZipFile->OnProgress = [this](TObject* ASender, const TZipHeader& AHeader, uint64_t APosition) {
        if (FOnProgression)
            FOnProgression(ASender,
                           KtUnZipper::Pourcentage(
                               static_cast<int64_t>(APosition),
                               static_cast<int64_t>(ZipEntete::TailleDecompressee(AHeader))));
    };
}
