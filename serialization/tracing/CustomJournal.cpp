/*
 * Filters trace requests by the trace mode, appends finished lines to the current file and keeps
 * the folder's files within a total size. A request goes to the virtual TracerLigne, where a
 * derived class shapes the line and can pass it to EcrireLigne. EcrireLigne asks the virtual
 * GetNomFichierCourant for its target and, when that name changes to a file that does not exist
 * yet, purges before writing. The purge reads the order of GetFichiers as oldest first and deletes
 * through SupprimerFichier. Folder and extension both come from the file template, so listing,
 * naming and deleting agree on the journal's files.
 */
#include "serialization/tracing/CustomJournal.h"

#include "foundation/system/KtPath.h"
#include "foundation/text/KtFile.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/Json.h"
#include "platform/system/InfosFichier.h"
#include "serialization/formats/FormateurTexte.h"
#include "serialization/formatters/CacheFormateurFichierTexte.h"

#include <algorithm>

KT_DEFINIR_CLASSE(TCustomJournal, TObjetInterfacable, ICustomJournal, IAdministrationJournal)

namespace {

constexpr uint64_t kOctetsParMo = 1048576;

// The extension of the template's file name, dot included; empty when it has none.
String ExtensionModele(const String& AModele) {
    // A dot counts only after the last path delimiter. In "/a.b/journal" the delimiter is at 4 and
    // the dot at 2, so the dot belongs to the folder and the result is empty.
    const size_t debutNom = AModele.rfind(KtPath::DelimiteurChemin);
    const size_t point = AModele.rfind(u'.');
    if (point == String::npos || (debutNom != String::npos && point < debutNom)) return String();
    return AModele.substr(point);
}

bool FinitPar(const String& ATexte, const String& AFin) {
    // The length test comes first because the unsigned subtraction would wrap for a text shorter
    // than the ending. An empty ending matches every text.
    return ATexte.size() >= AFin.size() &&
           ATexte.compare(ATexte.size() - AFin.size(), AFin.size(), AFin) == 0;
}

} // namespace

TCustomJournal::TCustomJournal(const String& ANom, const String& AModeleFichier,
                               uint8_t AOrdreFichiers, bool AModeTrace, uint32_t ATailleMaxTotaleMo,
                               int32_t AParametre)
    : TObjetInterfacable(true), FNom(ANom), FModeleFichier(AModeleFichier), FModeTrace(AModeTrace),
      FTailleMaxTotale(ATailleMaxTotaleMo), FParametre(AParametre), FOrdreFichiers(AOrdreFichiers) {
}

TCustomJournal::~TCustomJournal() = default;

void TCustomJournal::Tracer(const String& ATexte) {
    if (FModeTrace) TracerLigne(ATexte);
}

void TCustomJournal::TracerJSON(std::unique_ptr<TypeValeurJSON> AValeur) {
    if (FModeTrace && AValeur) TracerLigneJSON(*AValeur);
}

void TCustomJournal::TracerFormat(std::u16string_view AFormat,
                                  std::initializer_list<TVarRec> AArguments) {
    if (FModeTrace) TracerLigne(Format(AFormat, AArguments));
}

void TCustomJournal::Indenter() {
    FIndentation += 2;
}

void TCustomJournal::Desindenter() {
    if (FIndentation >= 2) FIndentation -= 2;
}

bool TCustomJournal::GetModeTrace() {
    return FModeTrace;
}

void TCustomJournal::SetModeTrace(bool AModeTrace) {
    FModeTrace = AModeTrace;
}

void TCustomJournal::SetEntete(const String& AEntete) {
    FEntete = AEntete;
}

String TCustomJournal::GetNom() {
    return FNom;
}

std::vector<TypeInfosFichier> TCustomJournal::GetFichiers() {
    std::vector<TypeInfosFichier> fichiers;
    const String dossier = KtPath::DossierDe(FModeleFichier);
    const String extension = ExtensionModele(FModeleFichier);
    for (const String& nom : plateforme::NomsDansDossier(dossier, u"*")) {
        if (!FinitPar(nom, extension)) continue;
        const String chemin = KtPath::CombinerChemin(dossier, nom);
        plateforme::TInfosFichier entree;
        // Gone meanwhile, or no file with a size.
        if (!plateforme::LireInfosFichier(chemin, entree) || !entree.EstFichier) continue;
        TypeInfosFichier infos;
        infos.Nom = nom;
        infos.Taille = entree.Taille;
        plateforme::DateDerniereEcriture(chemin, infos.Date);
        fichiers.push_back(std::move(infos));
    }
    if (FOrdreFichiers == kOrdreFichiersParDate) {
        // Of two equal dates, the file found later comes first.
        std::vector<size_t> ordre(fichiers.size());
        for (size_t i = 0; i < ordre.size(); ++i)
            ordre[i] = i;
        // Indices are sorted rather than the records, since the tie rule needs each file's place
        // in the listing. Dates 5, 3, 5 give the indices 1, 2, 0.
        std::sort(ordre.begin(), ordre.end(), [&](size_t a, size_t b) {
            if (fichiers[a].Date.Valeur != fichiers[b].Date.Valeur)
                return fichiers[a].Date.Valeur < fichiers[b].Date.Valeur;
            return a > b;
        });
        std::vector<TypeInfosFichier> tries;
        tries.reserve(fichiers.size());
        for (size_t i : ordre)
            tries.push_back(std::move(fichiers[i]));
        return tries;
    }
    // Ordinal order of the UTF-16 names.
    std::sort(fichiers.begin(), fichiers.end(),
              [](const TypeInfosFichier& a, const TypeInfosFichier& b) { return a.Nom < b.Nom; });
    return fichiers;
}

String TCustomJournal::GetNomFichier(const String& ANomBase) {
    return KtPath::CombinerChemin(KtPath::DossierDe(FModeleFichier),
                                  ANomBase + ExtensionModele(FModeleFichier));
}

String TCustomJournal::GetNomFichierCourant() {
    return FModeleFichier;
}

void TCustomJournal::SupprimerFichier(const String& ANomBase) {
    try {
        const String nom = GetNomFichier(ANomBase);
        // The writer is released before the deletion so that it no longer holds the file; the next
        // EcrireLigne creates another.
        if (FCacheEcrivain && plateforme::EgalSansCasseAscii(FCacheEcrivain->NomFichier(), nom))
            FCacheEcrivain.reset();
        plateforme::SupprimerEntree(nom);
    } catch (...) {
        // A file that cannot be deleted stays; the journal goes on.
    }
}

void TCustomJournal::SetTailleMax(uint32_t ATailleMaxMo) {
    FTailleMaxTotale = ATailleMaxMo;
}

int32_t TCustomJournal::GetParametre() {
    return FParametre;
}

void TCustomJournal::TracerLigneJSON(const TypeValeurJSON& AValeur) {
    TracerLigne(plateforme::DeUtf8(AValeur.dump()));
}

void TCustomJournal::EcrireLigne(const String& ALigne) {
    // The header is read when the writer is created: a later SetEntete shows only once
    // SupprimerFichier has released this writer.
    if (!FCacheEcrivain)
        FCacheEcrivain = std::make_unique<TCacheFormateurFichierTexte>(
            FEntete.empty() ? String() : FEntete + u"\r\n");
    const String nom = GetNomFichierCourant();
    // The folder and purge work runs only when the target name changes, not for each line.
    if (nom != FDernierNomFichier) {
        KtFile::CreerRepertoire(KtPath::DossierDe(nom));
        if (!plateforme::EntreeExiste(nom)) PurgerFichiers();
        // Recorded last, so that an exception from the steps above leaves them to be tried again
        // with the next line.
        FDernierNomFichier = nom;
    }
    FCacheEcrivain->GetFormateurTexte(nom)->EcrireJeton(ALigne);
}

void TCustomJournal::PurgerFichiers() {
    if (FTailleMaxTotale == 0) return;
    try {
        const std::vector<TypeInfosFichier> fichiers = GetFichiers();
        const uint64_t limite = static_cast<uint64_t>(FTailleMaxTotale) * kOctetsParMo;
        uint64_t total = 0;
        // Walks from the newest file to the oldest. Sizes of deleted files stay in the total, so
        // once the limit is passed every older file goes too: with a limit of 10 MB and 4, 5 and 3
        // MB from oldest to newest, the totals are 3, 8 and 12, and the 4 MB file is deleted.
        for (size_t i = fichiers.size(); i-- > 0;) {
            total += static_cast<uint64_t>(fichiers[i].Taille);
            if (total > limite) {
                const String& nom = fichiers[i].Nom;
                // SupprimerFichier takes a base name and puts the extension back: "2024-05.log" is
                // passed as "2024-05".
                SupprimerFichier(
                    nom.substr(0, nom.size() - ExtensionModele(FModeleFichier).size()));
            }
        }
    } catch (...) {
        // The purge is best effort: the line is written all the same.
    }
}
