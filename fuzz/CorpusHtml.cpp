// Writes the seeds of the HTML target's corpus into a folder (UTF-8 texts): the parser's edge
// cases (bare "<", no implicit closing, "<!" sections cut at the first ">", white space in and
// out of pre and textarea, entities, misplaced table content, nested tables), tags with every
// attribute and CSS property, data-URI images (a valid PNG, a metafile, a truncated one) and
// deep nesting.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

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
        Imbrique("div", 2000),
        Imbrique("b", 2000),
        Imbrique("table><tr><td", 300),
    };
    int numero = 0;
    for (const std::string& g : graines) {
        std::ofstream fichier(std::string(argv[1]) + "/graine" + std::to_string(numero++),
                              std::ios::binary);
        fichier << g;
        if (!fichier) {
            std::fprintf(stderr, "écriture impossible : graine %d\n", numero - 1);
            return 1;
        }
    }
    return 0;
}
