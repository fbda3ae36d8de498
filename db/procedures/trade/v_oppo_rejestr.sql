CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW v_oppo_rejestr AS
  -- The positions of the documents of the operations register, for its
  -- positions pane: only positions of documents the session's person sees
  -- there (v_opng_rejestr's rule: an administrator all, another person
  -- those of his user groups; none without a logged session; never a
  -- document being built). Prices and values show for a person whose level
  -- of "GlobWidocznoscCenZakupu" is at least 1; for anyone else only on
  -- sales documents (group 0) and goods issue notes (kind 10), elsewhere
  -- they are 0. idnwz tells a goods issue or receipt note's position that
  -- no invoice is to take over (the note's mark "niefakturowana") or the
  -- number of the invoice that took it over; an open position shows none.
  -- The LIMITs keep the one-row table materialised: merged into the outer
  -- statement its functions were called again for every row.
  SELECT '0' AS checked, P.idn, P.GUID AS guid, P.GUIDNg, P.idnoper, P.idnwz_guid, P.lp, P.towrsymb, P.towrnazwa,
         P.ilosc, P.jednostka AS Jednostka, P.IdnTowr AS idnTowr, P.GUIDzm, P.kod_kreskowy,
         P.kod_partii AS KodPartii, P.nrseryjny, P.rabat, P.kurs, P.rodzaj,
         P.cenanet * (s0.ceny_wszystkie OR N.grupaoper = 0 OR N.rodzaj = 10) AS cenanet,
         ROUND(IF(ROUND(P.rabat, 2) = 0, P.cenanet, IF(P.ilosc = 0, 0, P.wartnet / P.ilosc)), 2) * (s0.ceny_wszystkie OR N.grupaoper = 0 OR N.rodzaj = 10)
           AS cenanettoporabacie,
         P.wartnet * (s0.ceny_wszystkie OR N.grupaoper = 0 OR N.rodzaj = 10) AS wartnet, P.cenamag * (s0.ceny_wszystkie OR N.grupaoper = 0 OR N.rodzaj = 10) AS cenamag, P.wartmag * (s0.ceny_wszystkie OR N.grupaoper = 0 OR N.rodzaj = 10) AS wartmag,
         P.wartvat * (s0.ceny_wszystkie OR N.grupaoper = 0 OR N.rodzaj = 10) AS wartvat, P.wartbrt * (s0.ceny_wszystkie OR N.grupaoper = 0 OR N.rodzaj = 10) AS wartbrt, P.cenabrt * (s0.ceny_wszystkie OR N.grupaoper = 0 OR N.rodzaj = 10) AS cenabrt,
         ROUND(P.cenanet * P.ilosc - P.wartnet, 2) * (s0.ceny_wszystkie OR N.grupaoper = 0 OR N.rodzaj = 10) AS Wartosc_Rabatu,
         IF(P.wartnet = 0, 0, IF(P.wartnet < 0, (P.wartnet + P.wartmag), (P.wartnet - P.wartmag)) / P.wartnet * 100)
           * (s0.ceny_wszystkie OR N.grupaoper = 0 OR N.rodzaj = 10) AS marza,
         P.ilosc * P.cenaewid * (s0.ceny_wszystkie OR N.grupaoper = 0 OR N.rodzaj = 10) AS wart_c_ewidenc,
         CASE WHEN P.idnwz_guid = 'niefakturowana' THEN 'niefakturowana'
              WHEN P.idnwz_guid <> '' THEN IFNULL(F.nrdokfin, P.idnwz_guid)
              ELSE '' END AS idnwz
    FROM oppo P
    JOIN @AUTH@.opng N ON N.GUID = P.GUIDNg
    JOIN (SELECT p.osoba, _opng_rejestr_widzi(p.osoba, NULL) AS admin,
                 IF(p.osoba IS NULL, 0, _sys_logon_level(p.osoba, 'GlobWidocznoscCenZakupu') >= 1) AS ceny_wszystkie
            FROM (SELECT _opng_rejestr_osoba() AS osoba LIMIT 1) p LIMIT 1) s0 ON s0.osoba IS NOT NULL
    LEFT JOIN @AUTH@.opng F ON F.GUID = P.idnwz_guid AND P.idnwz_guid NOT IN ('', 'niefakturowana')
   WHERE N.tymczasowa < 2
     AND (s0.admin <> 0 OR EXISTS (SELECT 1 FROM @AUTH@.grupy_osob g WHERE g.grupaGUID = N.ugrpGUID AND g.osobaGUID = s0.osoba))
