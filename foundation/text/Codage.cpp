/*
 * Generates random strings from character classes and checks given strings against similar rules.
 * Generation draws from reduced corpora, while checking classifies characters with the full
 * tables. When classes are mandatory, generation picks a class and then a character, keeping
 * enough positions back for the classes still missing. Checking runs all its tests and reports
 * each outcome separately, so a caller can show all the reasons for a refusal together.
 */
#include "foundation/text/Codage.h"

#include "platform/rtl/Aleatoire.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FonctionsNationales.h"
#include "platform/rtl/Format.h"

KT_CHAINE_RESSOURCE(
    RS_CorpusInsuffisantSansDoublons,
    u"Le nombre de caractères demandé sans doublons (%d) dépasse l'ensemble des caractères "
    u"disponibles (%d)");
KT_CHAINE_RESSOURCE(RS_NombreDeCaracteresInsuffisant,
                    u"Le nombre de caractères demandé (%d) doit être supérieur ou égal aux nombres "
                    u"d'éléments obligatoires à insérer (%d)");

namespace {

// Both arrays below are indexed by class value, so their rows must keep the order of the
// enumeration. This list also fixes the order in which missing classes are filled in.
constexpr TypePwdChar kClasses[] = {tcNum, tcLet, tcMin, tcMaj, tcSpe};

// The look-alikes 0, 1, i, l and o are left out, in both cases for the letters. Sizes are 8, 46,
// 23, 23 and 10.
constexpr const Char* kCorpus[] = {
    u"23456789",
    u"abcdefghjkmnpqrstuvwxyzABCDEFGHJKMNPQRSTUVWXYZ",
    u"abcdefghjkmnpqrstuvwxyz",
    u"ABCDEFGHJKMNPQRSTUVWXYZ",
    u"&$*%!?#@+=",
};

// tcSpe has no table of its own: it holds whatever no other table holds.
constexpr const Char* kTables[] = {
    u"0123456789",
    u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ",
    u"abcdefghijklmnopqrstuvwxyz",
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    u"",
};

// The corpus must not be empty. With retirer the drawn character leaves the caller's string, so
// later draws cannot return it.
Char Tirer(String& corpus, bool retirer) {
    const uint32_t i = plateforme::TirageUniforme(static_cast<uint32_t>(corpus.size()));
    const Char c = corpus[i];
    if (retirer) corpus.erase(i, 1);
    return c;
}

} // namespace

const Char* TCustomCodage::CorpusGeneration(TypePwdChar AClasse) {
    return kCorpus[AClasse];
}

const Char* TCustomCodage::TableVerification(TypePwdChar AClasse) {
    return kTables[AClasse];
}

String TCustomCodage::GetRandomString(Integer ACount, Boolean ASansRepetition,
                                      const TypesPwdChar& AAutorises,
                                      const TypesPwdChar& AObligatoires) {
    return GetRandomString(ACount, ASansRepetition, AAutorises, AObligatoires,
                           OccurencesParDefaut());
}

String TCustomCodage::GetRandomString(Integer ACount, Boolean ASansRepetition,
                                      const TypesPwdChar& AAutorises,
                                      const TypesPwdChar& AObligatoires,
                                      const TypeOccurences& AMaxOccurences) {
    // A mandatory class is allowed even if AAutorises leaves it out.
    const TypesPwdChar classes = AAutorises + AObligatoires;
    if (ASansRepetition) {
        Integer total = 0;
        for (TypePwdChar c : kClasses)
            if (classes.Contient(c)) total += static_cast<Integer>(String(kCorpus[c]).size());
        // Digits and lower-case letters offer 8 + 23 = 31 characters, so asking for 32 without
        // repetition is refused.
        if (total < ACount)
            throw EArgumentOutOfRangeException(
                Format(RS_CorpusInsuffisantSansDoublons, {ACount, total}));
    }
    String r;
    if (ACount <= 0) return r;
    r.reserve(static_cast<size_t>(ACount));

    if (AObligatoires.EstVide()) {
        String corpus;
        for (TypePwdChar c : kClasses)
            if (AAutorises.Contient(c)) corpus += kCorpus[c];
        // When no class is allowed the corpus is empty and the result is too. Drawing from the
        // joined corpus favours large classes: with tcNum and tcMin a digit has 8 chances in 31.
        for (Integer i = 0; i < ACount && !corpus.empty(); ++i)
            r.push_back(Tirer(corpus, ASansRepetition));
        return r;
    }

    Integer nombreObligatoires = 0;
    for (TypePwdChar c : kClasses)
        if (AObligatoires.Contient(c)) ++nombreObligatoires;
    if (ACount < nombreObligatoires)
        throw EArgumentOutOfRangeException(
            Format(RS_NombreDeCaracteresInsuffisant, {ACount, nombreObligatoires}));

    struct TCandidat {
        TypePwdChar Classe;
        String Corpus;
        Integer Borne;
    };
    std::vector<TCandidat> candidats;
    // A limit of 0 keeps a class out of the free draws; if it is mandatory it still gets its one
    // character from the final filling.
    for (TypePwdChar c : kClasses)
        if (classes.Contient(c) && AMaxOccurences[c] != 0)
            candidats.push_back({c, kCorpus[c], AMaxOccurences[c]});
    TypesPwdChar manquants = AObligatoires;
    Integer nombreManquants = nombreObligatoires;

    for (Integer position = 0; position < ACount; ++position) {
        // For 4 characters with tcNum and tcSpe mandatory, two draws from tcMin leave 2 positions
        // for 2 missing classes: the loop ends with a digit and a special character. Once nothing
        // is missing the equality cannot hold, as at least one position remains.
        if (ACount - position == nombreManquants || candidats.empty()) {
            // The remaining positions go to the missing classes, one each, in class order.
            for (TypePwdChar c : kClasses) {
                // A missing class was never drawn: its corpus is whole.
                if (!manquants.Contient(c)) continue;
                String corpus = kCorpus[c];
                r.push_back(Tirer(corpus, false));
            }
            break;
        }
        // The class is drawn first, so each candidate class is equally likely whatever the size of
        // its corpus.
        const uint32_t i = plateforme::TirageUniforme(static_cast<uint32_t>(candidats.size()));
        TCandidat& k = candidats[i];
        const uint32_t j = plateforme::TirageUniforme(static_cast<uint32_t>(k.Corpus.size()));
        r.push_back(k.Corpus[j]);
        if (manquants.Contient(k.Classe)) {
            manquants.Exclure(k.Classe);
            --nombreManquants;
        }
        bool retirer = false;
        // -1 means no limit. A limit of 2 drops to 1, then to 0 at the second draw, and the class
        // is withdrawn.
        if (k.Borne != -1) {
            retirer = --k.Borne <= 0;
        } else if (ASansRepetition) {
            k.Corpus.erase(j, 1);
            retirer = k.Corpus.empty();
        }
        // Comes last because erasing invalidates k. Withdrawing an exhausted class also keeps the
        // next draw away from an empty corpus.
        if (retirer) candidats.erase(candidats.begin() + i);
    }
    return r;
}

bool TCustomCodage::VerifierString(const String& ATexte, Integer ALongueurMin,
                                   Boolean ASansRepetition, const TypesPwdChar& AObligatoires,
                                   const std::vector<String>& AInterdits,
                                   const TypeOccurences& AOccurences, TypesPwdChar& AManquants,
                                   Boolean& ATropCourt, Boolean& ARepetitions, Boolean& AInterdit) {
    ARepetitions = false;
    if (ASansRepetition)
        for (size_t i = 0; i < ATexte.size() && !ARepetitions; ++i)
            ARepetitions = ATexte.find(ATexte[i], i + 1) != String::npos;

    ATropCourt = static_cast<Integer>(ATexte.size()) < ALongueurMin;

    AManquants = TypesPwdChar();
    bool bornes = false;
    // A negative limit means none; the counting is skipped when no class is mandatory and no limit
    // is set.
    for (Integer b : AOccurences)
        bornes = bornes || b >= 0;
    if (!AObligatoires.EstVide() || bornes) {
        Integer comptes[5] = {};
        for (Char c : ATexte) {
            bool trouve = false;
            // No break after a match, since a letter belongs to two classes. "aB3é" counts 1 for
            // tcNum, 2 for tcLet, and 1 each for tcMin, tcMaj and tcSpe, the accented letter being
            // in no table.
            for (TypePwdChar k : {tcNum, tcLet, tcMin, tcMaj})
                if (String(kTables[k]).find(c) != String::npos) {
                    ++comptes[k];
                    trouve = true;
                }
            if (!trouve) ++comptes[tcSpe];
        }
        for (TypePwdChar k : kClasses) {
            if (AObligatoires.Contient(k) && comptes[k] == 0) AManquants.Inclure(k);
            // A class over its limit is reported in the same set as an absent one: "a12" with a
            // limit of 1 on tcNum returns tcNum.
            if (AOccurences[k] >= 0 && comptes[k] > AOccurences[k]) AManquants.Inclure(k);
        }
    }

    AInterdit = false;
    // Whole texts are compared, ignoring case; a text that merely contains a forbidden one is
    // accepted.
    const String minuscules = plateforme::MinusculesUtilisateur(ATexte);
    for (const String& interdit : AInterdits)
        if (plateforme::MinusculesUtilisateur(interdit) == minuscules) {
            AInterdit = true;
            break;
        }

    return AManquants.EstVide() && !ATropCourt && !ARepetitions && !AInterdit;
}
