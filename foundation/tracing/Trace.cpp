/*
 * Builds each line from an optional number, an optional date, the indentation and the text, writes
 * it as UTF-8 to a stream, then reports it to the event. Paragraph openings and attributes go
 * through TracerChaine, so its tests for an inactive tracer and an empty text cover them too. The
 * stream exists from construction to destruction and belongs to the tracer. Only the shared clock
 * has a lock; a tracer's own fields have none.
 */
#include "foundation/tracing/Trace.h"

#include "platform/rtl/FluxFichier.h"
#include "platform/system/InfosFichier.h"

#include <mutex>

KT_DEFINIR_CLASSE(TCustomTraceur, TObject)

namespace {

std::mutex verrouHorloge;
Trace::THorlogeTrace horloge;

String DeuxChiffres(int AValeur) {
    return Format(u"%.2d", {AValeur});
}

} // namespace

TCustomTraceur::TCustomTraceur(const String& ANomFichier) {
    if (!ANomFichier.empty()) {
        try {
            plateforme::TInfosFichier infos;
            // The create mode is kept for a missing file, so that the content of an existing one
            // stays.
            if (plateforme::LireInfosFichier(ANomFichier, infos)) {
                FStream = new TFileStream(ANomFichier, fmOpenWrite | fmShareDenyWrite);
                FStream->Seek(0, soEnd);
            } else {
                FStream = new TFileStream(ANomFichier, fmCreate | fmShareDenyWrite);
            }
        } catch (const Exception&) {
            // Non-null here only when the move to the end failed after a successful opening. The
            // reset to null lets the memory stream below take over.
            delete FStream;
            FStream = nullptr;
        }
    }
    if (FStream == nullptr) FStream = new TMemoryStream();
}

TCustomTraceur::~TCustomTraceur() {
    delete FStream;
}

void TCustomTraceur::SetTailleIndent(int AValeur) {
    // Kept within 1 to 8: 0 gives 1 and 12 gives 8.
    FTailleIndent = AValeur < 1 ? 1 : AValeur > 8 ? 8 : AValeur;
}

String TCustomTraceur::TracerDebutParagraphe(int ATypeParagraphe, const String& ANomParagraphe) {
    (void)ATypeParagraphe;
    return TracerChaine(ANomParagraphe);
}

String TCustomTraceur::TracerChaine(const String& ATexte) {
    if (!FActif || ATexte.empty()) return String();
    // Counts the calls that write, not physical lines: a text with inner line breaks takes one
    // number, and a dropped text takes none.
    ++FLigneCourante;
    String ligne;
    if (FAvecNumerosDeLigne) ligne += Format(u"[ %5d ] ", {FLigneCourante});
    if (FAvecDateEtHeure) ligne += Trace::FormaterDateCourte(Trace::Maintenant()) + u" | ";
    if (FIndentation > 0) {
        // Level 3 with the default size of 2 gives six spaces.
        const String espaces(static_cast<size_t>(FIndentation) * FTailleIndent, u' ');
        ligne += espaces;
        // Continuation lines get the same indentation.
        size_t debut = 0;
        // Each pass copies the text up to a CR LF pair and puts the indentation after it: with two
        // spaces, "a\r\nb" becomes "  a\r\n  b". The number and the date stand on the first line
        // only.
        for (size_t fin; (fin = ATexte.find(u"\r\n", debut)) != String::npos; debut = fin + 2)
            ligne += ATexte.substr(debut, fin - debut) + u"\r\n" + espaces;
        ligne += ATexte.substr(debut);
    } else {
        ligne += ATexte;
    }
    ligne += u"\r\n";
    const std::string octets = plateforme::EnUtf8(ligne);
    // An existing file was moved to its end, so position 0 means an empty stream, and the mark
    // goes in once before the first line. Code that uses Stream() must leave the position at the
    // end.
    if (FStream->Position() == 0) {
        static const uint8_t kBom[] = {0xEF, 0xBB, 0xBF};
        FStream->WriteBuffer(kBom, sizeof kBom);
    }
    FStream->WriteBuffer(octets.data(), static_cast<int64_t>(octets.size()));
    // Reached only after a successful write; an exception from the handler goes to the caller with
    // the line already in the stream.
    if (FOnTraceChangeEvent) FOnTraceChangeEvent(this, ligne);
    return ligne;
}

String TCustomTraceur::TracerChaine(std::u16string_view AFormat,
                                    std::initializer_list<TVarRec> AArguments) {
    // Formatting comes before the activity test, so a bad format can raise even when the tracer is
    // inactive.
    return TracerChaine(Format(AFormat, AArguments));
}

String TCustomTraceur::TracerFinParagraphe(int ATypeParagraphe) {
    (void)ATypeParagraphe;
    return String();
}

String TCustomTraceur::TracerAttribut(const String& ANom, const String& AValeur) {
    // The separator keeps the text from being empty, so an attribute with an empty value is still
    // traced.
    return TracerChaine(ANom + u" = " + AValeur);
}

namespace Trace {

String TracerChaine(TCustomTraceur* ATraceur, const String& ATexte) {
    return ATraceur ? ATraceur->TracerChaine(ATexte) : String();
}

String TracerDebutParagraphe(TCustomTraceur* ATraceur, int ATypeParagraphe,
                             const String& ANomParagraphe) {
    return ATraceur ? ATraceur->TracerDebutParagraphe(ATypeParagraphe, ANomParagraphe) : String();
}

String TracerFinParagraphe(TCustomTraceur* ATraceur, int ATypeParagraphe) {
    return ATraceur ? ATraceur->TracerFinParagraphe(ATypeParagraphe) : String();
}

String TracerAttribut(TCustomTraceur* ATraceur, const String& ANom, const String& AValeur) {
    return ATraceur ? ATraceur->TracerAttribut(ANom, AValeur) : String();
}

void DefinirHorloge(THorlogeTrace AHorloge) {
    std::lock_guard<std::mutex> garde(verrouHorloge);
    horloge = std::move(AHorloge);
}

TDateTime Maintenant() {
    THorlogeTrace source;
    {
        std::lock_guard<std::mutex> garde(verrouHorloge);
        // Copied under the lock and called outside it, so that a source which itself calls
        // DefinirHorloge does not block on the mutex.
        source = horloge;
    }
    return source ? source() : plateforme::MaintenantLocal();
}

String FormaterDateCourte(TDateTime AMoment) {
    const auto e = plateforme::DecoderDateTime(AMoment);
    // Only the last two digits of the year are shown: 2026 gives "26".
    return DeuxChiffres(e.Jour) + u"/" + DeuxChiffres(e.Mois) + u"/" + DeuxChiffres(e.Annee % 100) +
           u" " + DeuxChiffres(e.Heure) + u":" + DeuxChiffres(e.Minute) + u":" +
           DeuxChiffres(e.Seconde);
}

String FormaterDateLongue(TDateTime AMoment) {
    const auto e = plateforme::DecoderDateTime(AMoment);
    return Format(u"%.2d/%.2d/%.4d %.2d:%.2d:%.2d:%.3d",
                  {e.Jour, e.Mois, e.Annee, e.Heure, e.Minute, e.Seconde, e.Milliseconde});
}

} // namespace Trace
