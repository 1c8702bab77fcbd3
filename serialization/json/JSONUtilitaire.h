#pragma once
// Parsing and printing JSON, and members addressed by dotted paths ("a.b.c": the objects a
// and b, then the member c of b), with the system's rules for texts and for typed values
// ("variables": an object with a type number "_T" and a value "V").
//
// Members are reached through pointers into the document: a pointer to a member stays valid
// until a member is added to or removed from one of the objects that hold it.

#include "foundation/declarations/Type_HttpVariable.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Chaines.h"
// The whole model: every caller handles the values it gives.
#include "platform/rtl/Json.h"
#include "platform/rtl/TypesBase.h"

#include <cstddef>
#include <memory>

// The document model: objects keep their members in the order they were added.
using TJSONValue = plateforme::TJson;

class TJSONUtilitaire : public TClasseNonInstanciable {
public:
    // Nesting allowed in a parsed text; deeper texts are refused (the printer and the copy
    // are recursive, so an unbounded depth would exhaust the stack).
    static constexpr size_t ProfondeurMaximale = 512;
    // A negative maximum length stands for this one.
    static constexpr Integer TailleMaxDefaut = 10000;

    // The object parsed from the text; null when the text is not valid JSON, is nested
    // deeper than ProfondeurMaximale, or its value is not an object.
    static std::unique_ptr<TJSONValue> Parse(const String& ATexte);
    // The same over UTF-8 bytes.
    static std::unique_ptr<TJSONValue> ParseOctets(const void* AOctets, size_t ATaille);
    // Any JSON value from UTF-8 bytes; false when they are not valid JSON or too deep, with
    // the 1-based position of the byte where reading stopped (0 for a number too large for
    // a double, which the parser refuses without a position).
    static bool EssayerParseValeur(const void* AOctets, size_t ATaille, TJSONValue& AValeur,
                                   size_t& APositionErreur);

    // Compact JSON text; empty for null or when printing fails.
    static String ToStr(const TJSONValue* AValeur);

    // Sets the member at the path (trimmed first), creating or replacing the objects on the
    // way and replacing the member, which goes at the end of its object. The object that
    // received it; null (nothing done) when the object is null or not an object, or the
    // trimmed path is empty.
    static TJSONValue* AddPair(TJSONValue* AObjet, const String& AChemin, TJSONValue AValeur);
    // A JSON string of the text with its line breaks made single LF.
    static TJSONValue* SetString(TJSONValue* AObjet, const String& AChemin, const String& ATexte);
    static TJSONValue* SetCardinal(TJSONValue* AObjet, const String& AChemin, Cardinal AValeur);
    // A null array adds nothing and gives the object; a value that is not an array gives null.
    static TJSONValue* AjouterTableau(TJSONValue* AObjet, const String& AChemin,
                                      std::unique_ptr<TJSONValue> ATableau);

    // {"G": kind, "L": label, "P": position}, each only when the kind or position is 0 or
    // more and the label not empty.
    static TJSONValue CreerObjet(Integer AGenre, const String& ALibelle, Integer APosition);

    static bool GetObjet(TJSONValue* AObjet, const String& AChemin, TJSONValue*& AMembre);
    static bool GetObjet(const TJSONValue* AObjet, const String& AChemin,
                         const TJSONValue*& AMembre);
    static bool GetTableau(TJSONValue* AObjet, const String& AChemin, TJSONValue*& AMembre);
    static bool GetTableau(const TJSONValue* AObjet, const String& AChemin,
                           const TJSONValue*& AMembre);

    static bool GetStringNative(const TJSONValue* AObjet, const String& AChemin, String& ATexte);
    // When ATailleMax is not 0: breaks made LF, then cut to ATailleMax characters (negative:
    // TailleMaxDefaut), never inside a surrogate pair. Then breaks made CR LF in every case.
    static bool GetString(const TJSONValue* AObjet, const String& AChemin, String& ATexte,
                          Integer ATailleMax);
    // True when the member is an object; the text is its TypeHttpChaineBrute variable's.
    static bool GetStringBrute(const TJSONValue* AObjet, const String& AChemin, String& ATexte);

    // Integral JSON numbers only, within the type's range (no silent cut): else false and 0.
    static bool GetInteger(const TJSONValue* AObjet, const String& AChemin, Integer& AValeur);
    static bool GetCardinal(const TJSONValue* AObjet, const String& AChemin, Cardinal& AValeur);

    // "_T" read as by GetCardinal, from 0 to 27.
    static bool GetTypeVariable(const TJSONValue* AVariable, TypeHttpVariable& AType);
    // "V", or null.
    static const TJSONValue* GetValueVariable(const TJSONValue* AVariable);
    // The variable at the path (or the object itself): its "V" when its type is valid and
    // the one asked.
    static bool GetVariable(const TJSONValue* AObjet, const String& AChemin, TypeHttpVariable AType,
                            const TJSONValue*& AValeur);
    static bool GetVariable(const TJSONValue* AObjet, TypeHttpVariable AType,
                            const TJSONValue*& AValeur);
    // The text of "V" when it is a string or a number.
    static bool GetVariable(const TJSONValue* AObjet, const String& AChemin, TypeHttpVariable AType,
                            String& ATexte);
};
