// Writes the seeds of the HTML targets' corpus into a folder, each within the 8 KiB the fuzz
// script gives an input (UTF-8 texts, one UTF-16 text after its byte-order mark), each twice
// (as is and with a space more), a longer one being an error: the fuzzer would cut its end off. The
// parser's edge cases (bare "<", no implicit closing, "<!" sections cut at the first ">", white
// space in and out of pre and textarea, entities and malformed references, misplaced table content,
// nested tables), tags with every attribute and CSS property, negative lengths and lengths at the
// int's extremes (alone, nested, across rows and columns), data-URI images (a
// valid PNG, a metafile, a truncated one), deep nesting of every shape the inheritance and the
// table repair walk (styled inlines and blocks, cells, rows and tables), nesting by the thousand
// (unclosed blocks, inlines, tables and list items) and just below the layout's depth limit,
// repetition (rows, columns, words, long words in narrow cells), long repeated rows of misplaced
// runs, and a document with a second one to append after a zero byte.

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The longest input the fuzz script lets through.
constexpr size_t kLongueurMax = 8192;

std::string Repete(const std::string& AMotif, int AFois) {
    std::string texte;
    for (int i = 0; i < AFois; ++i)
        texte += AMotif;
    return texte;
}

std::string Imbrique(const std::string& ABalise, int AProfondeur) {
    std::string texte;
    for (int i = 0; i < AProfondeur; ++i)
        texte += "<" + ABalise + ">";
    texte += "fin";
    for (int i = 0; i < AProfondeur; ++i)
        texte += "</" + ABalise + ">";
    return texte;
}

// A 1x1 PNG.
const char* const kPng =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJg"
    "gg==";

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage : %s DOSSIER\n", argv[0]);
        return 2;
    }
    std::vector<std::string> graines = {
        "a < b <3 a<",
        "<p>one<p>two</p></p><ul><li>a<li>b</ul></p>x",
        "<b>bold <p>par</p> more</b><i>a<b>b</i>c",
        "a<!-- c > d -->b<!DOCTYPE html><<!a>!b>c<!-- open",
        "line1\r\nline2<pre>l1\r\n\tl2</pre><textarea>a\tb\r\n c<b>x</b></textarea>",
        "&amp;lt; &#233; &eacute; A & B &nope; &; &#x10FFFF; &#xD800; &#4294967296;",
        "<select><option>x</option><option>y<b>z</b>w</option></select>",
        "<table>x<tr>y<td>z</td><div>d</div></tr><caption>c</caption></table>",
        "<table><tr><td><table>x<tr>in<td>y</td></tr></table></td></tr></table>",
        "<table><tr><table><tr>in<td>y</td></tr></table></tr></table><td>y</td>",
        "<div id=d style=\"font-family:Arial;font-size:12pt;font-style:italic;font-weight:bold;"
        "text-decoration:underline line-through;text-align:center;vertical-align:top;"
        "line-height:150%;color:#FF0000;background-color:rgb(1,2,3);width:50%;height:10px;"
        "border:1px solid red;border-radius:3px;outline:2px dashed hsl(120,50%,50%);"
        "margin:1px 2px 3px 4px;padding:5%;list-style-type:square;text-shadow:1px 1px 2px black;"
        "transform:rotate(90deg);overflow:hidden;text-overflow:ellipsis;white-space:nowrap\">x"
        "</div>",
        "<input type=checkbox checked disabled readonly hidden name=n value='v' maxlength=3 "
        "size=4 tag=12 tobject=7 class=c onclick=f onmouseover=g onmouseout=h title='<t>'>",
        "<input tag=notanumber><a href='x' class=over>l</a><ol type=I><li>r</ol>",
        "<td rowspan=2 colspan=3 cellpadding=4>c</td><textarea rows=2 cols=3>t</textarea>",
        "<tessfont tesscode=59648 tesssup=1 tesssuptxt=a tesssupclr=2 tessdtrfr tessdtrclr=red "
        "tessblcds fftesscode=59649 fftessclr=3 fftessratio=1 fftessdtr overrideftsize>",
        "<img resourceid=inconnue><img src=\"data:image/png;base64," + std::string(kPng) +
            "\"><img src=\"data:image/x-emf;base64,AQAAAA==\"><img src=\"data:image/gif;base64,"
            "R0lGOD\">",
        "<b style=\"color:\">x</b><b style=\"font-size\">y</b><b style='a>b'>z</b><b class",
        Imbrique("div", 740),
        Imbrique("b", 1160),
        Imbrique("table><tr><td", 160),
        // Inheritance down deep chains: sizes, backgrounds, sub and sup, percent heights.
        Repete("<span style=\"font-size:larger;background-color:#102030\">", 140) + "x",
        Repete("<div style=\"font-size:12px;height:50%\"><sub>", 180) + "x<tessfont tesscode=a>",
        Repete("<td style=\"font-size:9pt\"><th>", 230) + "x",
        Repete("<table cellpadding=\"3\"><tr style=\"font-size:small\"><td>", 110) + "x",
        // Thousands of levels left open: blocks, inlines, tables, cells, list items.
        Repete("<div>", 1630) + "x",
        Repete("<b>", 2720) + "x",
        Repete("<table>", 1160) + "x",
        Repete("<td>", 2040) + "x",
        Repete("<table><td>", 740) + "x",
        Repete("<ul><li>", 1020) + "x",
        Repete("<blockquote><i>", 540) + "x",
        // Just below the layout's depth limit, text at every level: the whole walk is drawn.
        Repete("<div>d", 150) + Repete("</div>", 150),
        Repete("<table><tr><td>c", 75),
        Repete("<span style=\"font-weight:bold\">s ", 150),
        // Repetition: many rows, many columns, many words, long words where there is no room.
        "<table>" + Repete("<tr><td>r</td></tr>", 420) + "</table>",
        "<table><tr>" + Repete("<td>c</td>", 810) + "</tr></table>",
        "<table>" + Repete("<tr>" + Repete("<td>x</td>", 12) + "</tr>", 62) + "</table>",
        Repete("mot ", 2040),
        std::string(8100, 'w'),
        "<table><tr><td>" + std::string(3900, 'm') + "<td>" + std::string(3900, 'n') + "</table>",
        "<pre>" + Repete(std::string(70, 'p') + "\n", 110) + "</pre>",
        Repete("<p style=\"white-space:nowrap\">" + std::string(90, 'q') + "</p>", 64),
        // Rows full of misplaced runs, and tables misplaced in rows.
        "<table><tr>" + Repete("x<b>y</b><td>c</td><div>d</div>", 250) + "</tr></table>",
        Repete("<table><tr>r<table><tr>s", 300),
        Repete("<table>t<tr><td>", 500),
        // Malformed references and negative lengths, many times.
        Repete("&#99999999999;&#;&#x;&#0;&nope;&amp &#xD800;&#1114111;", 140),
        Repete("<p style=\"padding:-7px;border-radius:-3px;border-width:1px -2px;"
               "line-height:-2;font-size:-4px;width:-1px;margin:-5px\">n</p>",
               60),
        // Lengths at the int's extremes wherever one is read, alone, nested and side by side:
        // their sums overflowed the layout's ints.
        "<div style=\"padding:2147483647px\">x</div>",
        "<div style=\"width:2147483647px;height:2147483647px;margin:-2147483648px\">x</div>",
        "<div style=\"border:2147483647px solid;outline:2147483647px solid;"
        "border-radius:2147483647px\">x</div>",
        "<span style=\"padding:2147483647%;width:2147483647%;height:2147483647px;"
        "border:2147483647pt solid\">x</span>y",
        "<table border=2147483647 cellpadding=2147483647><tr><td style=\"padding:2147483647px;"
        "width:2147483647px;height:2147483647px\">x<td rowspan=2147483647 colspan=2147483647>y"
        "<td style=\"width:2147483647%\">z</table>",
        "<p style=\"text-shadow:2147483647 -2147483648 red;line-height:2147483647%\">x<br>y</p>",
        "<textarea rows=2147483647 cols=2147483647 style=\"padding:2147483647px\">t</textarea>"
        "<input size=2147483647><textarea rows=-2147483648 cols=-2147483648>u</textarea>",
        "<div style=\"line-height:1e308;font-size:2147483647px;padding-left:-2147483648px\">x<br>y"
        "</div><div style=\"line-height:2147483647px\">z</div>",
        "<div style=\"width:2147483647%;height:2147483647%\"><div style=\"height:2147483647%\">x"
        "</div></div>",
        Repete(
            "<div style=\"padding:2147483647px;margin:2147483647px;border:2147483647px solid\">d",
            40),
        Repete("<div style=\"margin-left:-2147483648px;width:2147483647px\">d", 40),
        "<table><tr>" + Repete("<td style=\"width:2147483647px;padding:2147483647px\">c", 40) +
            "</table>",
        "<table>" + Repete("<tr><td style=\"height:2147483647px;padding:2147483647px\">r", 40) +
            "</table>",
        Repete("<table cellpadding=2147483647 border=2147483647><tr><td style=\"padding:"
               "2147483647px\">c",
               8),
        // A second document to append after the zero byte.
        std::string("<p>un<b>deux", 12) + std::string(1, '\0') + "<td>trois</td><table>x<tr>y",
        // UTF-16 after its byte-order mark, with a lone surrogate.
        std::string("\xFF\xFE<\0b\0>\0\x00\xD8x\0", 12),
    };
    int numero = 0;
    for (const std::string& g : graines) {
        // Each seed also with one more space: the drawing target picks its width by the
        // input's length being odd or even.
        if (g.size() + 1 > kLongueurMax) {
            std::fprintf(stderr, "graine %d trop longue : %zu octets (au plus %zu)\n", numero,
                         g.size(), kLongueurMax - 1);
            return 1;
        }
        for (const char* suffixe : {"", "+"}) {
            const std::string nom =
                std::string(argv[1]) + "/graine" + std::to_string(numero) + suffixe;
            std::ofstream fichier(nom, std::ios::binary);
            fichier << g << (*suffixe ? " " : "");
            if (!fichier) {
                std::fprintf(stderr, "écriture impossible : %s\n", nom.c_str());
                return 1;
            }
        }
        ++numero;
    }
    return 0;
}
