#!/usr/bin/python3
"""Writes PhoneCases.inc: telephone numbers in the shapes Polish users type
them, each with the forms the standard library of numbering plans
(python3-phonenumbers) gives for the number meant: the E.164 form (stored form), the display form (Polish
numbers by the national plan; foreign ones as the country code and the rest
in groups of three) and the dialled tel: address.

Run again after the plan data changes: /usr/bin/python3 phone_cases.py > PhoneCases.inc
"""
import phonenumbers as pn

POLISH = [
    "581234567", "221234567", "421234567", "711234567", "811234567", "851234567", "911234567", "121912345",
    "471234567", "601234567", "695858471", "451234567", "881234567", "391234567", "701234567",
    "801234567", "800123456", "641234567",
]
FOREIGN = ["+420602123456", "+421912345678", "+380441234567", "+37061234567", "+49301234567",
           "+12125551234", "+442071234567", "+33142685300", "+79161234567"]
EXTENSIONS = [("", ""), (" wew. 123", "123"), (" wew 12", "12"), (" w. 5", "5"), (" wewn. 12", "12"),
              ("w12", "12"), (" #204", "204"), (" W 12", "12"), (" ext. 7", "7")]


def display(number):
    """The display the program shows: the plan's form for Polish numbers,
    the country code then groups of three for foreign ones."""
    if number.country_code == 48:
        return pn.format_number(number, pn.PhoneNumberFormat.INTERNATIONAL)
    nsn = pn.national_significant_number(number)
    return "+%d %s %s %s" % (number.country_code, nsn[:3], nsn[3:6], nsn[6:])


def grouped(nsn):
    """The national number in the plan's groups, without the country."""
    return pn.format_number(pn.parse("+48" + nsn), pn.PhoneNumberFormat.INTERNATIONAL)[4:]


def shapes(nsn):
    g = grouped(nsn)
    area = g.split(" ")[0]
    rest = g[len(area) + 1:]
    yield g
    yield "+48 " + g
    yield "+48 (0) " + g
    yield "+48 0" + g
    yield "(+48) " + g
    yield "0048 " + g
    yield "48" + nsn
    yield "0" + nsn
    yield "(0%s) %s" % (area, rest.replace(" ", ""))
    yield "0-%s-%s" % (area, rest.replace(" ", "-"))
    yield "tel. " + g
    yield "kom. " + g
    yield "Tel: +48 " + g


def foreign_shapes(e164):
    n = pn.parse(e164)
    cc, nsn = str(n.country_code), pn.national_significant_number(n)
    yield e164
    yield "+%s %s" % (cc, nsn)
    yield "00%s %s" % (cc, nsn)
    yield "(+%s) %s" % (cc, nsn)
    yield "+%s (0) %s" % (cc, nsn)
    yield pn.format_number(n, pn.PhoneNumberFormat.INTERNATIONAL)


def row(typed, intended, ext):
    # The oracle forms the number the user meant: it does not know the
    # Polish habits of a trunk "0" or "(0)" after the country, nor the
    # extension words, which are what the typed shapes vary.
    number = pn.parse(intended)
    assert pn.is_valid_number(number), intended
    e164 = pn.format_number(number, pn.PhoneNumberFormat.E164)
    stored = e164 + ("w" + ext if ext else "")
    tel = "tel:" + e164 + (";ext=" + ext if ext else "")
    return '{"%s", "%s", "%s", "%s"},' % (typed, stored, display(number), tel)


print("// Written by phone_cases.py from python3-phonenumbers %s; do not edit." % pn.__version__)
i = 0
for nsn in POLISH:
    for s in shapes(nsn):
        ext_typed, ext = EXTENSIONS[i % len(EXTENSIONS)]
        i += 1
        print(row(s + ext_typed, "+48" + nsn, ext))
for e164 in FOREIGN:
    for s in foreign_shapes(e164):
        ext_typed, ext = EXTENSIONS[i % len(EXTENSIONS)]
        i += 1
        print(row(s + ext_typed, e164, ext))
