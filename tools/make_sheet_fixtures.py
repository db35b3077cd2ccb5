#!/usr/bin/python3
"""Writes the spreadsheet fixtures of tests/fixtures/sheets: .xlsx and .ods archives
put together part by part, .xls workbooks through xlwt and .csv files byte by byte,
so that the readers are checked against files they did not write.

    /usr/bin/python3 tools/make_sheet_fixtures.py tests/fixtures/sheets

(xlwt comes with the python3-xlwt package of the system's Python.)
"""
import datetime
import os
import struct
import sys
import zipfile

import xlwt
from xlwt import CompoundDoc

# Spreadsheet files carry a date; a fixed one keeps the files the same from run to run.
STAMP = (2024, 3, 5, 12, 0, 0)

XML_HEAD = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
MAIN_NS = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
REL_NS = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
PKG_REL_NS = 'http://schemas.openxmlformats.org/package/2006/relationships'
DOC_REL = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships/'


def write_zip(path, parts, stored=()):
    with zipfile.ZipFile(path, 'w') as z:
        for name, text in parts:
            info = zipfile.ZipInfo(name, STAMP)
            info.compress_type = zipfile.ZIP_STORED if name in stored else zipfile.ZIP_DEFLATED
            z.writestr(info, text.encode('utf-8') if isinstance(text, str) else text)


def content_types(sheets):
    overrides = ''.join(
        '<Override PartName="/xl/worksheets/%s" ContentType="application/'
        'vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>' % s for s in sheets)
    return (XML_HEAD + '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
            '<Default Extension="xml" ContentType="application/xml"/>' + overrides + '</Types>')


PACKAGE_RELS = (XML_HEAD + '<Relationships xmlns="%s"><Relationship Id="rId1" Type="%sofficeDocument" '
                'Target="xl/workbook.xml"/></Relationships>' % (PKG_REL_NS, DOC_REL))


def workbook(sheets, date1904=False):
    pr = '<workbookPr date1904="1"/>' if date1904 else '<workbookPr/>'
    items = ''.join('<sheet name="%s" sheetId="%d" r:id="%s"/>' % (name, i + 1, rid)
                    for i, (name, rid) in enumerate(sheets))
    return (XML_HEAD + '<workbook xmlns="%s" xmlns:r="%s">%s<sheets>%s</sheets></workbook>'
            % (MAIN_NS, REL_NS, pr, items))


def relationships(items):
    return (XML_HEAD + '<Relationships xmlns="%s">' % PKG_REL_NS + ''.join(
        '<Relationship Id="%s" Type="%s%s" Target="%s"/>' % (rid, DOC_REL, kind, target)
        for rid, kind, target in items) + '</Relationships>')


def worksheet(rows):
    return (XML_HEAD + '<worksheet xmlns="%s" xmlns:r="%s"><dimension ref="A1"/><sheetData>%s</sheetData>'
            '</worksheet>' % (MAIN_NS, REL_NS, ''.join(rows)))


SHARED = [
    '<si><t>Name</t></si>',                                                    # 0
    '<si><r><rPr><b/></rPr><t>Bold</t></r><r><t xml:space="preserve"> and plain</t></r>'
    '<rPh sb="0" eb="1"><t>phonetic</t></rPh><phoneticPr fontId="1"/></si>',  # 1
    '<si><t>a &lt; b &amp; c</t></si>',                                       # 2
    '<si><t>Привет, мир</t></si>',                                             # 3
    '<si><t>line one\nline two</t></si>',                                      # 4
    '<si><t>tab_x0009_and_x000D_return</t></si>',                             # 5
    '<si><t>next</t></si>',                                                    # 6
]

STYLES = (XML_HEAD + '<styleSheet xmlns="%s"><numFmts count="3">'
          '<numFmt numFmtId="164" formatCode="yyyy\\-mm\\-dd"/>'
          '<numFmt numFmtId="165" formatCode="0.0%%"/>'
          '<numFmt numFmtId="166" formatCode="&quot;Qty: &quot;0"/>'
          '</numFmts><cellStyleXfs count="2"><xf numFmtId="14"/><xf numFmtId="0"/></cellStyleXfs>'
          '<cellXfs count="8"><xf numFmtId="0"/><xf numFmtId="14" applyNumberFormat="1"/>'
          '<xf numFmtId="22"/><xf numFmtId="21"/><xf numFmtId="10"/><xf numFmtId="164"/>'
          '<xf numFmtId="165"/><xf numFmtId="166"/></cellXfs></styleSheet>' % MAIN_NS)


def xlsx_basic(path):
    """The first sheet (sheet2.xml, rId3) is neither the first sheet file nor the first entry."""
    first = worksheet([
        '<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>'
        '<c r="C1" t="inlineStr"><is><t>inline</t></is></c><c r="D1" t="b"><v>1</v></c>'
        '<c r="E1" t="e"><v>#DIV/0!</v></c><c r="F1" t="str"><f>A1&amp;"x"</f><v>Namex</v></c>'
        '<c r="G1"><f>1+1</f><v>2</v></c></row>',
        '<row r="2"><c r="A2" s="1"><v>45356</v></c><c r="B2" s="2"><v>45356.604166666664</v></c>'
        '<c r="C2" s="3"><v>0.60418981481481484</v></c><c r="D2" s="4"><v>0.125</v></c>'
        '<c r="E2"><v>12.5</v></c><c r="F2"><v>1234567</v></c><c r="G2"><v>0.10000000000000001</v></c>'
        '<c r="H2"><v>1E+20</v></c></row>',
        # Row 3 and column I are empty; cells and a row without a reference follow the one before.
        '<row r="4"><c r="A4" t="s"><v>2</v></c><c r="B4" t="s"><v>3</v></c><c r="C4" t="s"><v>4</v></c>'
        '<c t="s"><v>5</v></c><c r="J4" t="inlineStr"><is><t>last</t></is></c></row>',
        '<row><c t="s"><v>6</v></c></row>',
        '<row r="6"><c r="A6" s="1"><v>60</v></c><c r="B6" s="1"><v>59</v></c><c r="C6" s="1"><v>61</v></c>'
        '<c r="D6" s="1"><v>1</v></c><c r="E6" s="5"><v>45356</v></c><c r="F6" s="6"><v>0.07</v></c>'
        '<c r="G6" s="7"><v>3</v></c><c r="H6" s="2"><v>45356</v></c></row>',
    ])
    second = worksheet(['<row r="1"><c r="A1" t="inlineStr"><is><t>SECOND</t></is></c></row>',
                        '<row r="100"><c r="Z100"><v>1</v></c></row>'])
    shared = (XML_HEAD + '<sst xmlns="%s" count="%d" uniqueCount="%d">%s</sst>'
              % (MAIN_NS, len(SHARED), len(SHARED), ''.join(SHARED)))
    write_zip(path, [
        ('xl/worksheets/sheet1.xml', second),
        ('[Content_Types].xml', content_types(['sheet1.xml', 'sheet2.xml'])),
        ('_rels/.rels', PACKAGE_RELS),
        ('xl/workbook.xml', workbook([('Data', 'rId3'), ('Other', 'rId1')])),
        ('xl/_rels/workbook.xml.rels', relationships([
            ('rId1', 'worksheet', 'worksheets/sheet1.xml'),
            ('rId2', 'sharedStrings', 'sharedStrings.xml'),
            ('rId3', 'worksheet', 'worksheets/sheet2.xml'),
            ('rId4', 'styles', 'styles.xml')])),
        ('xl/sharedStrings.xml', shared),
        ('xl/styles.xml', STYLES),
        ('xl/worksheets/sheet2.xml', first),
    ])


def xlsx_1904(path):
    """Days counted from 1904, an absolute target, no shared strings."""
    styles = (XML_HEAD + '<styleSheet xmlns="%s"><cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="14"/>'
              '</cellXfs></styleSheet>' % MAIN_NS)
    write_zip(path, [
        ('[Content_Types].xml', content_types(['data.xml'])),
        ('_rels/.rels', PACKAGE_RELS),
        ('xl/workbook.xml', workbook([('Data', 'rId7')], date1904=True)),
        ('xl/_rels/workbook.xml.rels', relationships([('rId7', 'worksheet', '/xl/worksheets/data.xml'),
                                                      ('rId8', 'styles', 'styles.xml')])),
        ('xl/styles.xml', styles),
        ('xl/worksheets/data.xml', worksheet([
            '<row r="1"><c r="A1" s="1"><v>0</v></c><c r="B1" s="1"><v>43894</v></c><c r="C1"><v>-2.5</v></c>'
            '</row>'])),
    ])


def xlsx_far(path):
    """One cell at A1 and one at the last cell a sheet has."""
    write_zip(path, [
        ('[Content_Types].xml', content_types(['sheet1.xml'])),
        ('_rels/.rels', PACKAGE_RELS),
        ('xl/workbook.xml', workbook([('Data', 'rId1')])),
        ('xl/_rels/workbook.xml.rels', relationships([('rId1', 'worksheet', 'worksheets/sheet1.xml')])),
        ('xl/worksheets/sheet1.xml', worksheet([
            '<row r="1"><c r="A1" t="inlineStr"><is><t>corner</t></is></c></row>',
            '<row r="1048576"><c r="XFD1048576"><v>1</v></c></row>'])),
    ])


TABLE_NS = 'urn:oasis:names:tc:opendocument:xmlns:table:1.0'
ODS_NAMESPACES = ' '.join([
    'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"',
    'xmlns:table="%s"' % TABLE_NS,
    'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"',
    'xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"',
    'xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"',
    'xmlns:dc="http://purl.org/dc/elements/1.1/"',
])
ODS_MANIFEST = (XML_HEAD + '<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0"'
                ' manifest:version="1.2"><manifest:file-entry manifest:full-path="/" manifest:version="1.2" '
                'manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>'
                '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>'
                '</manifest:manifest>')


def cell(text='', attrs=''):
    return '<table:table-cell%s>%s</table:table-cell>' % (attrs, text)


def p(text):
    return '<text:p>%s</text:p>' % text


def ods(path, tables):
    content = (XML_HEAD + '<office:document-content %s office:version="1.2"><office:automatic-styles/>'
               '<office:body><office:spreadsheet>%s</office:spreadsheet></office:body>'
               '</office:document-content>' % (ODS_NAMESPACES, ''.join(tables)))
    write_zip(path, [
        ('mimetype', 'application/vnd.oasis.opendocument.spreadsheet'),
        ('content.xml', content),
        ('META-INF/manifest.xml', ODS_MANIFEST),
    ], stored=('mimetype',))


def ods_basic(path):
    first = ''.join([
        '<table:table table:name="Data"><table:table-column table:number-columns-repeated="1024"/>',
        '<table:table-header-rows><table:table-row>',
        cell(p('Name')),
        cell(p('two<text:s text:c="3"/>spaces')),
        cell(p('<text:span>bold</text:span> and <text:a xlink:href="http://example.org" '
               'xmlns:xlink="http://www.w3.org/1999/xlink">link</text:a>')),
        cell(p('first') + p('second')),
        cell(p('a<text:line-break/>b')),
        cell(p('x<text:tab/>y')),
        '</table:table-row></table:table-header-rows>',
        '<table:table-row>',
        cell(p('1,234.50'), ' office:value-type="float" office:value="1234.5"'),
        cell('', ' office:value-type="float" office:value="0.1"'),
        cell('', ' office:value-type="date" office:date-value="2024-03-05"'),
        cell('', ' office:value-type="date" office:date-value="2024-03-05T14:30:00"'),
        cell('', ' office:value-type="percentage" office:value="0.125"'),
        cell('', ' office:value-type="boolean" office:boolean-value="true"'),
        cell('', ' office:value-type="time" office:time-value="PT14H30M00S"'),
        '</table:table-row>',
        # Rows 3 and 4 are empty.
        '<table:table-row table:number-rows-repeated="2">',
        cell('', ' table:number-columns-repeated="1024"'),
        '</table:table-row>',
        '<table:table-row>',
        cell(p('a &lt; b &amp; c')),
        cell('<office:annotation><dc:creator>me</dc:creator>' + p('a comment') + '</office:annotation>' +
             p('value')),
        cell(p('Привет, мир')),
        '</table:table-row>',
        # A cell over two columns hides the one under it; columns F and G are empty.
        '<table:table-row>',
        cell(p('merged'), ' table:number-columns-spanned="2"'),
        '<table:covered-table-cell>' + p('hidden') + '</table:covered-table-cell>',
        cell(p('rep'), ' table:number-columns-repeated="3"'),
        cell('', ' table:number-columns-repeated="2"'),
        cell(p('end')),
        '</table:table-row>',
        '<table:table-row table:number-rows-repeated="2">',
        cell(p('twice')),
        cell('', ' table:number-columns-repeated="1023"'),
        '</table:table-row>',
        '<table:table-row table:number-rows-repeated="1048568">',
        cell('', ' table:number-columns-repeated="1024"'),
        '</table:table-row>',
        '</table:table>',
    ])
    second = '<table:table table:name="Other"><table:table-row>' + cell(p('SECOND')) + \
             '</table:table-row></table:table>'
    ods(path, [first, second])


def ods_repeat(path):
    """A text repeated over every column and nearly every row the sheet has."""
    ods(path, ['<table:table table:name="Data"><table:table-row>',
               cell(p('wide'), ' table:number-columns-repeated="16384"'),
               '</table:table-row><table:table-row table:number-rows-repeated="1048575">',
               cell(p('tall')),
               '</table:table-row></table:table>'])


def xls_basic(path):
    book = xlwt.Workbook(encoding='utf-8')
    sheet = book.add_sheet('Data')
    date = xlwt.easyxf(num_format_str='yyyy-mm-dd')
    date_time = xlwt.easyxf(num_format_str='yyyy-mm-dd hh:mm')
    time = xlwt.easyxf(num_format_str='hh:mm:ss')
    sheet.write(0, 0, 'Name')
    sheet.write(0, 1, 12.5)
    sheet.write(0, 2, 1234567)
    sheet.write(0, 3, 0.1)
    sheet.write(0, 4, datetime.datetime(2024, 3, 5), date)
    sheet.write(0, 5, datetime.datetime(2024, 3, 5, 14, 30), date_time)
    sheet.write(0, 6, datetime.time(14, 30, 5), time)
    sheet.write(1, 0, 'Привет, мир')
    sheet.write(1, 1, 1e20)
    sheet.write(1, 2, 'line one\nline two')
    # Row 3 and column H are empty.
    sheet.write(3, 0, 'a < b & c')
    sheet.write(3, 8, 'end')
    other = book.add_sheet('Other')
    other.write(0, 0, 'SECOND')
    other.write(99, 25, 1)
    book.save(path)


def xls_password(path):
    """A workbook marked as locked: a FILEPASS record after the first BOF, the sheet offsets moved."""
    book = xlwt.Workbook()
    book.add_sheet('Data').write(0, 0, 'secret')
    data = book.get_biff_data()
    first_record_end = 4 + struct.unpack('<H', data[2:4])[0]
    filepass = struct.pack('<HHHHH', 0x002F, 6, 0, 0x1234, 0x5678)
    out = bytearray(data[:first_record_end] + filepass + data[first_record_end:])
    at = 0
    while at < len(out):
        kind, size = struct.unpack('<HH', out[at:at + 4])
        if kind == 0x0085:  # BOUNDSHEET: where the sheet's records start
            offset, = struct.unpack('<I', out[at + 4:at + 8])
            out[at + 4:at + 8] = struct.pack('<I', offset + len(filepass))
        at += 4 + size
    CompoundDoc.XlsDoc().save(path, bytes(out))


def xls_costly(folder):
    """Files whose claims would cost the .xls library gigabytes or minutes."""
    book = xlwt.Workbook()
    for name in ('One', 'Two'):
        sheet = book.add_sheet(name)
        sheet.write(0, 0, 'x')
        sheet.write(65535, 255, 'far')
    book.save(os.path.join(folder, 'extent.xls'))
    book = xlwt.Workbook()
    book.add_sheet('Data').write(0, 0, 2147483000.0, xlwt.easyxf(num_format_str='yyyy-mm-dd'))
    book.save(os.path.join(folder, 'far-date.xls'))


def csv_files(folder):
    def write(name, data):
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(data)

    write('quoted.csv', b'\xef\xbb\xbf' + 'Name,Note,Qty\r\n'
          '"Smith, John","He said ""hi""\r\nthen left",3\r\n'
          'Привет,,7\r\n'
          '\r\n'
          'last,"x",\r\n'.encode('utf-8'))
    write('cp1251.csv', 'Имя;Цена;Note\r\nЧай;1,5;"a;b"\r\n'.encode('cp1251'))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else 'tests/fixtures/sheets'
    os.makedirs(folder, exist_ok=True)
    xlsx_basic(os.path.join(folder, 'basic.xlsx'))
    xlsx_1904(os.path.join(folder, 'date1904.xlsx'))
    xlsx_far(os.path.join(folder, 'far.xlsx'))
    ods_basic(os.path.join(folder, 'basic.ods'))
    ods_repeat(os.path.join(folder, 'repeat.ods'))
    xls_basic(os.path.join(folder, 'basic.xls'))
    xls_password(os.path.join(folder, 'password.xls'))
    xls_costly(folder)
    csv_files(folder)


if __name__ == '__main__':
    main()
