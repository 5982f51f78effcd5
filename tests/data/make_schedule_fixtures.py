#!/usr/bin/env python3
# Writes the hand-made XLSX fixtures of the schedule import tests: workbooks with the
# features and faults a spreadsheet program leaves in them (a title row, merged cells,
# rich-text and inline strings, phonetic guides, cells without references, formulas with
# and without a saved result, an error value, a workbook without a sheet), each part as
# short as the case allows. schedule_every_kind.xlsx is not made here: LibreOffice Calc
# saved it from schedule_every_kind_utf8.csv, as a user's program would.
#
#   python3 tests/data/make_schedule_fixtures.py
import os
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG = "http://schemas.openxmlformats.org/package/2006/relationships"

CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
</Types>"""

ROOT_RELS = f"""<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="{PKG}"><Relationship Id="rId1" Type="{REL}/officeDocument" Target="xl/workbook.xml"/></Relationships>"""


def workbook(sheets):
    entries = "".join(f'<sheet name="{name}" sheetId="{i + 1}" r:id="rId{i + 1}"/>'
                      for i, name in enumerate(sheets))
    return f'<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="{MAIN}" xmlns:r="{REL}"><sheets>{entries}</sheets></workbook>'


def workbook_rels(sheet_count, strings=True, styles=True):
    rels = [f'<Relationship Id="rId{i + 1}" Type="{REL}/worksheet" Target="worksheets/sheet{i + 1}.xml"/>'
            for i in range(sheet_count)]
    if strings:
        rels.append(f'<Relationship Id="rIdS" Type="{REL}/sharedStrings" Target="sharedStrings.xml"/>')
    if styles:
        rels.append(f'<Relationship Id="rIdT" Type="{REL}/styles" Target="/xl/styles.xml"/>')
    return f'<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="{PKG}">{"".join(rels)}</Relationships>'


# Cell style 0 general, 1 "0.0" (custom), 2 "0.00" (built in).
STYLES = f"""<?xml version="1.0" encoding="UTF-8"?>
<styleSheet xmlns="{MAIN}"><numFmts count="1"><numFmt numFmtId="164" formatCode="0.0"/></numFmts>
<cellStyleXfs count="1"><xf numFmtId="0"/></cellStyleXfs>
<cellXfs count="3"><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="2"/></cellXfs></styleSheet>"""


def shared(items):
    return f'<?xml version="1.0" encoding="UTF-8"?><sst xmlns="{MAIN}">{"".join(f"<si>{i}</si>" for i in items)}</sst>'


def sheet(rows, merged=()):
    merge = ""
    if merged:
        merge = f'<mergeCells count="{len(merged)}">' + "".join(f'<mergeCell ref="{m}"/>' for m in merged) + "</mergeCells>"
    return f'<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="{MAIN}"><sheetData>{"".join(rows)}</sheetData>{merge}</worksheet>'


def save(name, parts):
    with zipfile.ZipFile(os.path.join(HERE, name), "w", zipfile.ZIP_DEFLATED) as z:
        for part, text in parts.items():
            z.writestr(part, text)


def book(name, sheets, strings, extra_sheets=()):
    parts = {
        "[Content_Types].xml": CONTENT_TYPES,
        "_rels/.rels": ROOT_RELS,
        "xl/workbook.xml": workbook(["桩表"] + [n for n, _ in extra_sheets]),
        "xl/_rels/workbook.xml.rels": workbook_rels(1 + len(extra_sheets)),
        "xl/styles.xml": STYLES,
        "xl/sharedStrings.xml": shared(strings),
        "xl/worksheets/sheet1.xml": sheets,
    }
    for i, (_, xml) in enumerate(extra_sheets):
        parts[f"xl/worksheets/sheet{i + 2}.xml"] = xml
    save(name, parts)


def s(index, ref=None):
    r = f' r="{ref}"' if ref else ""
    return f'<c{r} t="s"><v>{index}</v></c>'


# A schedule as spreadsheet programs leave it: a merged title above the header, columns
# in another order under other names, the pier's label merged over its two piles, a
# rich-text section name with a phonetic guide, numbers under "0.0" and "0.00", a formula
# with its saved result, a string formula, an inline string, cells without references,
# an empty row, and a second sheet that is not read.
features_strings = [
    "<t>某大桥桩位表</t>",                 # 0
    "<t>岩石强度 (MPa)</t>",              # 1
    "<t>墩台号</t>",                      # 2
    "<t>截面类型</t>",                    # 3
    "<t>桩径(mm)</t>",                    # 4
    "<t>嵌岩深度</t>",                    # 5
    "<t>成桩工艺</t>",                    # 6
    "<t>清底情况</t>",                    # 7
    "<t>Precision</t>",                   # 8
    "<t>3#墩</t>",                        # 9
    "<r><t>圆</t></r><r><rPr><b/></rPr><t>桩</t></r><rPh sb=\"0\" eb=\"1\"><t>yuan</t></rPh>",  # 10
    "<t>钻孔</t>",                        # 11
    "<t>一般</t>",                        # 12
    "<t>打入</t>",                        # 13
    "<t>4#墩</t>",                        # 14
    "<t>1200</t>",                        # 15
    "<t>1000</t>",                        # 16
]
features_rows = [
    f'<row r="1">{s(0, "A1")}</row>',
    '<row r="2">' + "".join(s(i, f"{col}2") for i, col in zip(range(1, 9), "ABCDEFGH")) + "</row>",
    '<row r="3"><c r="A3"><f>30+5</f><v>35</v></c>' + s(9, "B3") + s(10, "C3")
    + '<c r="D3" s="1"><v>1500</v></c><c r="E3" t="inlineStr"><is><t>1.5d</t></is></c>'
    + s(11, "F3") + s(12, "G3") + '<c r="H3" t="str"><f>"个位"&amp;"取整"</f><v>个位取整</v></c></row>',
    # No references: the cells follow one another from column A.
    '<row r="4"><c s="2"><v>40</v></c><c/>' + s(10) + "<c><v>1200</v></c>" + s(15) + s(13)
    + "<c><v>1</v></c><c><v>1</v></c></row>",
    '<row r="5"/>',
    '<row r="7"><c r="A7" s="2"><v>35.555</v></c>' + s(14, "B7") + '<c r="C7"><v>1</v></c>'
    + '<c r="D7"><v>1000</v></c>' + s(16, "E7") + '<c r="F7"><v>2</v></c><c r="G7"><v>3</v></c></row>',
]
book("schedule_features.xlsx", sheet(features_rows, merged=["A1:H1", "B3:B4"]), features_strings,
     extra_sheets=[("说明", sheet(['<row r="1"><c r="A1" t="inlineStr"><is><t>不读</t></is></c></row>']))])

# Cells that hold no usable value: a formula never calculated (no saved result) and an
# error value.
faults_strings = ["<t>截面</t>", "<t>d</t>", "<t>hr</t>", "<t>R</t>", "<t>工艺</t>", "<t>岩石状况</t>",
                  "<t>圆桩</t>", "<t>1.0d</t>", "<t>钻孔</t>", "<t>一般</t>"]
faults_rows = [
    '<row r="1">' + "".join(s(i, f"{col}1") for i, col in zip(range(6), "ABCDEF")) + "</row>",
    '<row r="2">' + s(6, "A2") + '<c r="B2"><v>1000</v></c>' + s(7, "C2")
    + '<c r="D2"><f>B2/40</f></c>' + s(8, "E2") + s(9, "F2") + "</row>",
    '<row r="3">' + s(6, "A3") + '<c r="B3" t="e"><v>#DIV/0!</v></c>' + s(7, "C3")
    + '<c r="D3"><v>30</v></c>' + s(8, "E3") + s(9, "F3") + "</row>",
    '<row r="4">' + s(6, "A4") + '<c r="B4"><v>1000</v></c>' + s(7, "C4")
    + '<c r="D4"><v>30</v></c>' + s(8, "E4") + s(9, "F4") + "</row>",
]
book("schedule_cell_faults.xlsx", sheet(faults_rows), faults_strings)

# A workbook whose sheet list is empty.
save("schedule_no_sheet.xlsx", {
    "[Content_Types].xml": CONTENT_TYPES,
    "_rels/.rels": ROOT_RELS,
    "xl/workbook.xml": workbook([]),
    "xl/_rels/workbook.xml.rels": workbook_rels(0, strings=False, styles=False),
})

# A ZIP that holds no workbook at all.
save("schedule_not_a_workbook.xlsx", {"readme.txt": "这只是一个压缩包。\n"})
