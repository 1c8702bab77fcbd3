#pragma once
// An indented text trace, optionally numbered and dated, into a UTF-8 file or into memory,
// with paragraphs and attributes. Callers trace names and values, never a secret.
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Objets.h"
#include <functional>
#include <initializer_list>
#include <string_view>

class TStream;
class TCustomTraceur;

// Called after each written line with the tracer and the line.
using TTraceChangeEvent = std::function<void(TCustomTraceur* ASender, const String& ALigne)>;

class TCustomTraceur : public TObject {
    KT_CLASSE(TCustomTraceur, TObject)
public:
    // An existing file is written at its end, a missing one created (other writers denied in
    // both cases); without a name, or when the file cannot be opened, the trace is in memory.
    explicit TCustomTraceur(const String& ANomFichier = String());
    ~TCustomTraceur() override;
    TCustomTraceur(const TCustomTraceur&) = delete;
    TCustomTraceur& operator=(const TCustomTraceur&) = delete;

    // Writes the name as a line; the type is not written.
    virtual String TracerDebutParagraphe(int ATypeParagraphe, const String& ANomParagraphe);
    // Writes one line and gives it as written (without the byte-order mark); nothing and an
    // empty text when inactive or when the text is empty. Write errors reach the caller.
    virtual String TracerChaine(const String& ATexte);
    virtual String TracerChaine(std::u16string_view AFormat,
                                std::initializer_list<TVarRec> AArguments);
    virtual String TracerFinParagraphe(int ATypeParagraphe);
    // Writes "name = value".
    virtual String TracerAttribut(const String& ANom, const String& AValeur);

    bool Actif() const { return FActif; }
    void SetActif(bool AValeur) { FActif = AValeur; }
    int Indentation() const { return FIndentation; }
    void SetIndentation(int AValeur) { FIndentation = AValeur < 0 ? 0 : AValeur; }
    int TailleIndent() const { return FTailleIndent; }
    void SetTailleIndent(int AValeur);
    bool AvecNumerosDeLigne() const { return FAvecNumerosDeLigne; }
    void SetAvecNumerosDeLigne(bool AValeur) { FAvecNumerosDeLigne = AValeur; }
    bool AvecDateEtHeure() const { return FAvecDateEtHeure; }
    void SetAvecDateEtHeure(bool AValeur) { FAvecDateEtHeure = AValeur; }
    int LigneCourante() const { return FLigneCourante; }
    TStream* Stream() const { return FStream; }
    const TTraceChangeEvent& OnTraceChangeEvent() const { return FOnTraceChangeEvent; }
    void SetOnTraceChangeEvent(TTraceChangeEvent AEvenement) {
        FOnTraceChangeEvent = std::move(AEvenement);
    }

private:
    bool FActif = true;
    int FIndentation = 0;
    int FTailleIndent = 2;
    TStream* FStream = nullptr;
    int FLigneCourante = 0;
    bool FAvecNumerosDeLigne = false;
    bool FAvecDateEtHeure = false;
    TTraceChangeEvent FOnTraceChangeEvent;
};

namespace Trace {

// The forms that accept an absent tracer and then do nothing (an empty text).
String TracerChaine(TCustomTraceur* ATraceur, const String& ATexte);
String TracerDebutParagraphe(TCustomTraceur* ATraceur, int ATypeParagraphe,
                             const String& ANomParagraphe);
String TracerFinParagraphe(TCustomTraceur* ATraceur, int ATypeParagraphe);
String TracerAttribut(TCustomTraceur* ATraceur, const String& ANom, const String& AValeur);

// The local time that dates the traces (this unit's and TraceSimple's). A test sets its own
// source; an empty function restores the machine's clock.
using THorlogeTrace = std::function<TDateTime()>;
void DefinirHorloge(THorlogeTrace AHorloge);
TDateTime Maintenant();

// "dd/mm/yy hh:nn:ss" and "dd/mm/yyyy hh:nn:ss:zzz".
String FormaterDateCourte(TDateTime AMoment);
String FormaterDateLongue(TDateTime AMoment);

} // namespace Trace
