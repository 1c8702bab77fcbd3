/*
 * Stamps each traced line with the date and time and sends it to the file of its day or month.
 * TracerLigne reads the clock once and holds that moment while the inherited EcrireLigne runs.
 * EcrireLigne calls back GetNomFichierCourant, which gets the same moment from Maintenant, so
 * stamp and file name cannot disagree.
 */
#include "serialization/tracing/JournalHttpPeriodiqueSimple.h"

#include "platform/rtl/DateHeure.h"
#include "platform/rtl/Format.h"

#include <cstdlib>

KT_DEFINIR_CLASSE(TJournalHttpPeriodiqueSimple, TCustomJournal)

TypeHorlogeJournal TypeHorlogeJournal::Systeme() {
    return {[] { return plateforme::MaintenantLocal(); },
            [](TDateTime ALocal) { return plateforme::DecalageUtcLocal(ALocal); }};
}

TJournalHttpPeriodiqueSimple::TJournalHttpPeriodiqueSimple(
    const String& ANom, const String& AModeleFichier, bool AQuotidien, uint8_t AModeDate,
    bool AAnnoncerChangements, uint32_t ATailleMaxTotaleMo, int32_t AParametre,
    const String& ASuffixe)
    : TCustomJournal(ANom, AModeleFichier, kOrdreFichiersParNom, false, ATailleMaxTotaleMo,
                     AParametre),
      FModeDate(AModeDate), FAnnoncerChangements(AAnnoncerChangements), FQuotidien(AQuotidien),
      FSuffixe(ASuffixe), FHorloge(TypeHorlogeJournal::Systeme()) {}

void TJournalHttpPeriodiqueSimple::SetModeTrace(bool AModeTrace) {
    const bool change = AModeTrace != FModeTrace;
    FModeTrace = AModeTrace;
    // Calls TracerLigne directly, which does not test the trace mode; through Tracer, the line
    // announcing the deactivation would be dropped. Setting the mode it already has writes
    // nothing.
    if (FAnnoncerChangements && change)
        TracerLigne(String(AModeTrace ? u"Trace activée" : u"Trace désactivée") + FSuffixe);
}

String TJournalHttpPeriodiqueSimple::GetTypeContenu() {
    return u"text/plain";
}

String TJournalHttpPeriodiqueSimple::GetNomFichierCourant() {
    const plateforme::TElementsDateHeure d = plateforme::DecoderDateTime(Maintenant());
    return GetNomFichier(FQuotidien ? Format(u"%.4d-%.2d-%.2d", {d.Annee, d.Mois, d.Jour})
                                    : Format(u"%.4d-%.2d", {d.Annee, d.Mois}));
}

String TJournalHttpPeriodiqueSimple::DateIso8601(TDateTime ALocal, int ADecalageMinutes) {
    const plateforme::TElementsDateHeure d = plateforme::DecoderDateTime(ALocal);
    String date = Format(u"%.4d-%.2d-%.2dT%.2d:%.2d:%.2d.%.3d",
                         {d.Annee, d.Mois, d.Jour, d.Heure, d.Minute, d.Seconde, d.Milliseconde});
    if (ADecalageMinutes == 0) return date + u"Z";
    // The sign is taken off before the division, as both quotient and remainder would carry it:
    // -90 gives 90, then 1 and 30, hence "-01:30".
    const int absolu = std::abs(ADecalageMinutes);
    return Format(u"%s%s%.02d:%.02d",
                  {date, String(ADecalageMinutes > 0 ? u"+" : u"-"), absolu / 60, absolu % 60});
}

TDateTime TJournalHttpPeriodiqueSimple::Maintenant() {
    return FLigneEnCours ? FMomentLigne : FHorloge.MaintenantLocal();
}

void TJournalHttpPeriodiqueSimple::TracerLigne(const String& ATexte) {
    try {
        // The moment is stored before the flag is raised, because Maintenant returns it as soon as
        // the flag is set.
        FMomentLigne = FHorloge.MaintenantLocal();
        FLigneEnCours = true;
        const String indentation(static_cast<size_t>(FIndentation), u' ');
        String ligne;
        if (FModeDate == kModeDateAucune) {
            ligne = indentation + ATexte;
        } else {
            String date;
            if (FModeDate == kModeDateLocale) {
                const plateforme::TElementsDateHeure d = plateforme::DecoderDateTime(FMomentLigne);
                date =
                    Format(u"%.2d/%.2d/%.4d %.2d:%.2d:%.2d:%.3d",
                           {d.Jour, d.Mois, d.Annee, d.Heure, d.Minute, d.Seconde, d.Milliseconde});
            } else {
                // Any mode other than the two tested above gets the ISO form. The offset is asked
                // for the line's own moment, since it can change with daylight saving time.
                date = DateIso8601(FMomentLigne, FHorloge.DecalageUtcLocal(FMomentLigne));
            }
            ligne = Format(u"%s : %s%s", {date, indentation, ATexte});
        }
        EcrireLigne(ligne);
    } catch (...) {
        // A journal never disturbs the work it traces.
    }
    // Placed after the catch so that it also runs when writing failed; otherwise
    // GetNomFichierCourant would keep answering for the moment of the lost line.
    FLigneEnCours = false;
}
