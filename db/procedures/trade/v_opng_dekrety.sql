CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW v_opng_dekrety AS
  -- The ledger lines (postings) of documents, as the registers show them
  -- under their grids: one row per line of zapisy whose account stands in
  -- the chart of the line's year, with the names of its category values
  -- (counterparty-side columns of kind 4, the others of kind 6, each by the
  -- line's year or every year), its amount on the debit (WN) or credit (MA)
  -- side and the account's displayed symbol. The rows are those the
  -- session's person may see: an administrator every line, another person
  -- the lines of accounts of his user groups ('ALL' for an account without
  -- a group); a connection without a logged session of the program sees
  -- none. Lines and accounts come from the logon schema's views, where no
  -- temporary table of a session stands in.
  SELECT Z.idn, Z.GUID, Z.status, Z.`localtime`, Z.idnoper, Z.data_dowodu, Z.konto,
         IFNULL((SELECT C.valuex FROM @AUTH@.katcols C WHERE C.typ = 4 AND C.colnr = 1 AND C.klucz = Z.katcol0
                    AND C.rok IN (0, Z.rok) ORDER BY C.rok DESC LIMIT 1), '') AS katLK0,
         IFNULL((SELECT C.valuex FROM @AUTH@.katcols C WHERE C.typ = 4 AND C.colnr = 2 AND C.klucz = Z.katcol1
                    AND C.rok IN (0, Z.rok) ORDER BY C.rok DESC LIMIT 1), '') AS katLK1,
         IFNULL((SELECT C.valuex FROM @AUTH@.katcols C WHERE C.typ = 4 AND C.colnr = 3 AND C.klucz = Z.katcol2
                    AND C.rok IN (0, Z.rok) ORDER BY C.rok DESC LIMIT 1), '') AS katLK2,
         IFNULL((SELECT C.valuex FROM @AUTH@.katcols C WHERE C.typ = 4 AND C.colnr = 4 AND C.klucz = Z.katcol3
                    AND C.rok IN (0, Z.rok) ORDER BY C.rok DESC LIMIT 1), '') AS katLK3,
         IFNULL((SELECT C.valuex FROM @AUTH@.katcols C WHERE C.typ = 4 AND C.colnr = 5 AND C.klucz = Z.katcol4
                    AND C.rok IN (0, Z.rok) ORDER BY C.rok DESC LIMIT 1), '') AS katLK4,
         IFNULL((SELECT C.valuex FROM @AUTH@.katcols C WHERE C.typ = 6 AND C.colnr = 1 AND C.klucz = Z.katcol5
                    AND C.rok IN (0, Z.rok) ORDER BY C.rok DESC LIMIT 1), '') AS katLK5,
         IFNULL((SELECT C.valuex FROM @AUTH@.katcols C WHERE C.typ = 6 AND C.colnr = 2 AND C.klucz = Z.katcol6
                    AND C.rok IN (0, Z.rok) ORDER BY C.rok DESC LIMIT 1), '') AS katLK6,
         IFNULL((SELECT C.valuex FROM @AUTH@.katcols C WHERE C.typ = 6 AND C.colnr = 3 AND C.klucz = Z.katcol7
                    AND C.rok IN (0, Z.rok) ORDER BY C.rok DESC LIMIT 1), '') AS katLK7,
         IFNULL((SELECT C.valuex FROM @AUTH@.katcols C WHERE C.typ = 6 AND C.colnr = 4 AND C.klucz = Z.katcol8
                    AND C.rok IN (0, Z.rok) ORDER BY C.rok DESC LIMIT 1), '') AS katLK8,
         IFNULL((SELECT C.valuex FROM @AUTH@.katcols C WHERE C.typ = 6 AND C.colnr = 5 AND C.klucz = Z.katcol9
                    AND C.rok IN (0, Z.rok) ORDER BY C.rok DESC LIMIT 1), '') AS katLK9,
         Z.opis, Z.kwota, Z.stronaWN, Z.nr_dekretu, Z.rodzaj_fk,
         IF(P.symbol_fmt <> '', P.symbol_fmt, Z.konto) AS KontoStr, Z.numer_dok, Z.data_oper, Z.uid, Z.lp,
         Z.idnwaluty, Z.kurs_waluty, Z.data_ksiegowania, Z.data_korekty, Z.pozabilans, Z.wzordekr, Z.rok,
         IF(Z.stronaWN <> 0, Z.kwota, 0) AS WN, IF(Z.stronaWN <> 0, 0, Z.kwota) AS MA
    FROM @AUTH@.zapisy Z
    JOIN @AUTH@.plankont P ON P.symbol = Z.konto AND P.Rok = Z.rok
    JOIN (SELECT p.osoba, _opng_rejestr_widzi(p.osoba, NULL) AS admin
            FROM (SELECT _opng_rejestr_osoba() AS osoba LIMIT 1) p LIMIT 1) s ON s.osoba IS NOT NULL
   WHERE s.admin <> 0
      OR EXISTS (SELECT 1 FROM @AUTH@.grupy_osob g
                  WHERE g.grupaGUID = IFNULL(NULLIF(P.ugrpGUID, ''), 'ALL') AND g.osobaGUID = s.osoba)
