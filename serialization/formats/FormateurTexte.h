#pragma once
// The text formatters: every value becomes one text token. TCustomFormateurTexte makes the
// tokens and reads them back through LireJeton (which its descendants that read provide);
// TFormateurTexte puts each token on its own line, indented by the nesting of elements, for
// traces and journal files. Neither of these two reads.

#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Format.h"
#include "serialization/formats/CustomFormateur.h"

extern const TChaineRessource RS_PasLeBonNombreDeCaracteres_S;

class TCustomFormateurTexte : public TCustomFormateur {
    KT_CLASSE(TCustomFormateurTexte, TCustomFormateur)
public:
    // AEntete is written in front of a token whenever the stream is at position 0.
    TCustomFormateurTexte(const TEncoding* AEncodage, TStream* AFlux, bool AProprietaireFlux,
                          const String& AEntete);

    void EcrireBoolean(bool AValeur) override;
    bool LireBoolean() override;
    void EcrireShortInt(int8_t AValeur) override;
    int8_t LireShortInt() override;
    void EcrireSmallInt(int16_t AValeur) override;
    int16_t LireSmallInt() override;
    void EcrireLongInt(int32_t AValeur) override;
    int32_t LireLongInt() override;
    void EcrireInt64(int64_t AValeur) override;
    int64_t LireInt64() override;
    void EcrireByte(uint8_t AValeur) override;
    uint8_t LireByte() override;
    void EcrireWord(uint16_t AValeur) override;
    uint16_t LireWord() override;
    void EcrireLongWord(uint32_t AValeur) override;
    uint32_t LireLongWord() override;
    void EcrireUInt64(uint64_t AValeur) override;
    uint64_t LireUInt64() override;
    void EcrireSingle(float AValeur) override;
    float LireSingle() override;
    void EcrireDouble(double AValeur) override;
    double LireDouble() override;
    void EcrireDateTime(TDateTime AValeur, bool AEnUtc) override;
    TDateTime LireDateTime(bool AEnUtc) override;
    void EcrireChar(Char AValeur) override;
    Char LireChar() override;
    void EcrireString(const String& AValeur) override;
    String LireString() override;
    void EcrireGUID(const TGUID& AValeur) override;
    TGUID LireGUID() override;
    void EcrireOctets(const TBytes& AValeur) override;
    TBytes LireOctets() override;
    void EcrireBuffer(const void* ABuffer, int32_t ATaille) override;
    void LireBuffer(void* ABuffer, int32_t ATaille) override;
    void LireBufferVers(TBytes& ADestination, int32_t ATaille) override;
    // The count's token, then one token per element, as the integers' own: made here, not
    // through the value operations.
    void EcrireTableauInteger(const std::vector<int32_t>& AValeur) override;
    std::vector<int32_t> LireTableauInteger() override;
    void EcrireTableauCardinal(const std::vector<uint32_t>& AValeur) override;
    std::vector<uint32_t> LireTableauCardinal() override;

    // The element operations stay the descendant's.

    // An empty token writes nothing; a stream that takes fewer bytes raises "Erreur
    // d'écriture dans le flux".
    virtual void EcrireJeton(const String& AJeton);
    // The next token; the empty text here (these formatters only write).
    virtual String LireJeton();

    // The token forms, shared with whoever converts the same values.
    static String DoubleEnJeton(double AValeur, const TFormatSettings& AReglages);
    static double JetonEnDouble(const String& AJeton, const TFormatSettings& AReglages);
    static String DateTimeEnJeton(TDateTime AValeur, bool AEnUtc);
    static TDateTime JetonEnDateTime(const String& AJeton, bool AEnUtc);

protected:
    TFormatSettings FFormatSettings;
    String FEntete;
};

class TFormateurTexte : public TCustomFormateurTexte {
    KT_CLASSE(TFormateurTexte, TCustomFormateurTexte)
public:
    // The system uses UTF-8 and the unit "  " (two blanks).
    TFormateurTexte(const TEncoding* AEncodage, TStream* AFlux, bool AProprietaireFlux,
                    const String& AEntete, const String& AIndentation);

    void DebutEcritureElement(const String& ANom) override;
    void DebutLectureElement(const String& ANom) override;
    void FinEcritureElement() override;
    void FinLectureElement() override;

    // The current indentation, the token, CR LF.
    void EcrireJeton(const String& AJeton) override;

protected:
    String FIndentation;
    String FIndentationCourante;

private:
    void Desindenter();
};
