-- The RW/PW printout of the trade presenter: the program's own template,
-- no sections.
INSERT IGNORE INTO rep_scenariusze (GUID, nazwa, opis, CheckRodzaj, ugrpGUID) VALUES
  ('STZTMGZM_RWPW', 'Rozchód / przychód wewnętrzny (RW/PW)', 'Dokument RW lub PW na szablonie programu', 0, 'ALL');
