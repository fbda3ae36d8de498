CREATE OR REPLACE PROCEDURE erp_search_similar(IN p_action VARCHAR(40), IN p_text VARCHAR(250), IN p_key VARCHAR(38),
                                               IN p4 VARCHAR(50), IN p5 VARCHAR(50), IN p6 VARCHAR(50))
  READS SQL DATA SQL SECURITY INVOKER
  -- Records resembling a typed text, for the search dialog and combos.
  --   'SEARCH_KONTRAH_LIKE': counterparties not deleted (Kontrahent,
  --     AdrSearch, KontrGUID): with a key that one (its text first); with a text those
  --     whose name, symbol or tax number begins with it, a symbol equal
  --     to it first, then names (one equal to the text first; equal names
  --     by symbol), symbols and tax numbers; at most 50.
  --     Apostrophes compare as backticks, as the counterparties keep them.
  --     The address shown is the counterparty's main one (type F) when it
  --     has one, else another, as kept with the counterparty
  --     (f_geo_AdresGlowny). The lists by a text hold only the
  --     counterparties the user sees in their register (a person logged on
  --     in this connection's session who is no administrator: those of his
  --     user groups); a key names its own counterparty.
  --   'SEARCH_OSOBY_LIKE': persons and groups not deleted (OsobaGUID,
  --     ImionaNazwisko, AdrSearch: login, counterparty, department): one
  --     word begins the surname, the given names or the login; two words
  --     begin the given names and the surname in either order; at most 20,
  --     by surname. Each branch reads an index by prefix.
  --   'SEARCH_Magazyny': the active warehouses (LkSearch: the symbol, else
  --     the number; FullName; IdnMagazynu), the ones the wizard's lists
  --     offer: with a key (a number) that one; with a text those whose
  --     number, symbol or description begins with it, the number or symbol
  --     equal to it first, then by description; at most 50. Only the
  --     warehouses the user sees (a person logged on in this connection's
  --     session who is no administrator: those of his user groups).
  --   'SEARCH_Kasy': the active cash desks (LkSearch: the symbol, else the
  --     number; FullName: the name; Idn) in the same way.
  -- The text is a LIKE pattern with its wildcards escaped by the caller.
BEGIN
  DECLARE v_text VARCHAR(250) DEFAULT REPLACE(TRIM(IFNULL(p_text, '')), '''', '`');
  DECLARE v_nip VARCHAR(250) DEFAULT REPLACE(REPLACE(v_text, '-', ''), ' ', '');
  DECLARE v_first VARCHAR(250) DEFAULT '';
  DECLARE v_rest VARCHAR(250) DEFAULT '';
  DECLARE v_person VARCHAR(38) DEFAULT NULL;
  DECLARE v_all_mags INT DEFAULT 1;
  DECLARE v_all_kontrah INT DEFAULT 1;

  IF p_action = 'SEARCH_KONTRAH_LIKE' THEN
    SET v_person = _sys_session_person();
    SET v_all_kontrah = v_person IS NULL OR EXISTS (SELECT 1 FROM osoby WHERE GUID = v_person AND Administrator <> 0);
    IF IFNULL(p_key, '') <> '' THEN
      SELECT k.nazwa AS Kontrahent,
             CONCAT_WS(', ', NULLIF(k.symbol, ''), NULLIF(CONCAT('NIP ', NULLIF(k.nip, '')), ''),
                       NULLIF(k.AdresGlowny, ''))
               AS AdrSearch, k.GUID AS KontrGUID
        FROM kontrah k WHERE k.GUID = p_key;
    ELSEIF v_text <> '' AND v_nip NOT REGEXP '^[0-9]{3,}$'
           AND NOT EXISTS (SELECT 1 FROM kontrah WHERE symbol LIKE CONCAT(v_text, '%') AND deleted = 0) THEN
      -- No symbol or tax number can match: the names alone, read in the
      -- order of their index (name, symbol, key).
      SELECT k.GUID AS KontrGUID, k.nazwa AS Kontrahent,
             CONCAT_WS(', ', NULLIF(k.symbol, ''), NULLIF(CONCAT('NIP ', NULLIF(k.nip, '')), ''),
                       NULLIF(k.AdresGlowny, ''))
               AS AdrSearch
        FROM kontrah k
       WHERE k.deleted = 0 AND k.nazwa LIKE CONCAT(v_text, '%')
         AND (v_all_kontrah OR k.ugrpGUID IN (SELECT grp.grupaGUID FROM grupy_osob grp WHERE grp.osobaGUID = v_person))
       ORDER BY k.nazwa, k.symbol, k.GUID
       LIMIT 50;
    ELSE
      -- The page of 50 from the merged reads.
      SELECT p.GUID AS KontrGUID, p.nazwa AS Kontrahent,
             CONCAT_WS(', ', NULLIF(p.symbol, ''), NULLIF(CONCAT('NIP ', NULLIF(p.nip, '')), ''),
                       NULLIF(p.AdresGlowny, ''))
               AS AdrSearch
        FROM (SELECT x.GUID, MIN(x.r) AS r, MIN(x.nazwa) AS nazwa, MIN(x.symbol) AS symbol, MIN(x.nip) AS nip,
                     MIN(x.AdresGlowny) AS AdresGlowny
                FROM ((SELECT 0 AS r, GUID, nazwa, symbol, nip, AdresGlowny FROM kontrah
                        WHERE v_text <> '' AND deleted = 0
                          AND (v_all_kontrah OR ugrpGUID IN (SELECT grp.grupaGUID FROM grupy_osob grp
                                                              WHERE grp.osobaGUID = v_person))
                          AND symbol LIKE v_text LIMIT 50)
                      UNION ALL
                      (SELECT 1, GUID, nazwa, symbol, nip, AdresGlowny FROM kontrah
                        WHERE v_text <> '' AND deleted = 0
                          AND (v_all_kontrah OR ugrpGUID IN (SELECT grp.grupaGUID FROM grupy_osob grp
                                                              WHERE grp.osobaGUID = v_person))
                          AND nazwa LIKE CONCAT(v_text, '%') ORDER BY nazwa LIMIT 50)
                      UNION ALL
                      (SELECT 2, GUID, nazwa, symbol, nip, AdresGlowny FROM kontrah
                        WHERE v_text <> '' AND deleted = 0
                          AND (v_all_kontrah OR ugrpGUID IN (SELECT grp.grupaGUID FROM grupy_osob grp
                                                              WHERE grp.osobaGUID = v_person))
                          AND symbol LIKE CONCAT(v_text, '%') ORDER BY symbol LIMIT 50)
                      UNION ALL
                      (SELECT 3, GUID, nazwa, symbol, nip, AdresGlowny FROM kontrah
                        WHERE v_nip REGEXP '^[0-9]{3,}$' AND deleted = 0
                          AND (v_all_kontrah OR ugrpGUID IN (SELECT grp.grupaGUID FROM grupy_osob grp
                                                              WHERE grp.osobaGUID = v_person))
                          AND nip LIKE CONCAT(v_nip, '%')
                        ORDER BY nip LIMIT 50)) x
               GROUP BY x.GUID
               ORDER BY r, nazwa, symbol, x.GUID
               LIMIT 50) p
       ORDER BY p.r, p.nazwa, p.symbol, p.GUID;
    END IF;
  ELSEIF p_action = 'SEARCH_OSOBY_LIKE' THEN
    SET v_text = TRIM(IFNULL(p_text, ''));
    SET v_first = SUBSTRING_INDEX(v_text, ' ', 1);
    SET v_rest = TRIM(SUBSTRING(v_text, CHAR_LENGTH(v_first) + 2));
    SELECT O.GUID AS OsobaGUID, TRIM(CONCAT(O.imiona, ' ', O.Nazwisko)) AS ImionaNazwisko,
           CONCAT_WS(', ', NULLIF(O.idnuser, ''), NULLIF(K.symbol, ''), NULLIF(O.Nazwa_Dzialu, '')) AS AdrSearch
      FROM (SELECT x.GUID FROM
              ((SELECT GUID, Nazwisko, imiona FROM osoby
                 WHERE v_rest = '' AND v_text <> '' AND deleted = 0 AND Nazwisko LIKE CONCAT(v_text, '%')
                 ORDER BY Nazwisko, imiona LIMIT 20)
               UNION
               (SELECT GUID, Nazwisko, imiona FROM osoby
                 WHERE v_rest = '' AND v_text <> '' AND deleted = 0 AND imiona LIKE CONCAT(v_text, '%')
                 ORDER BY imiona LIMIT 20)
               UNION
               (SELECT GUID, Nazwisko, imiona FROM osoby
                 WHERE v_rest = '' AND v_text <> '' AND deleted = 0 AND idnuser LIKE CONCAT(v_text, '%')
                 ORDER BY idnuser LIMIT 20)
               UNION
               (SELECT GUID, Nazwisko, imiona FROM osoby
                 WHERE v_rest <> '' AND deleted = 0 AND Nazwisko LIKE CONCAT(v_rest, '%')
                   AND imiona LIKE CONCAT(v_first, '%')
                 ORDER BY Nazwisko, imiona LIMIT 20)
               UNION
               (SELECT GUID, Nazwisko, imiona FROM osoby
                 WHERE v_rest <> '' AND deleted = 0 AND Nazwisko LIKE CONCAT(v_first, '%')
                   AND imiona LIKE CONCAT(v_rest, '%')
                 ORDER BY Nazwisko, imiona LIMIT 20)) x
             ORDER BY x.Nazwisko, x.imiona, x.GUID LIMIT 20) p
      JOIN osoby O ON O.GUID = p.GUID
      LEFT JOIN kontrah K ON K.GUID = O.kontrGUID AND O.kontrGUID <> ''
     ORDER BY O.Nazwisko, O.imiona, O.GUID;
  ELSEIF p_action = 'SEARCH_Magazyny' THEN
    SET v_text = TRIM(IFNULL(p_text, ''));
    SET v_person = _sys_session_person();
    SET v_all_mags = v_person IS NULL OR EXISTS (SELECT 1 FROM osoby WHERE GUID = v_person AND Administrator <> 0);
    IF IFNULL(p_key, '') <> '' THEN
      SELECT IF(m.symbol <> '', m.symbol, CAST(m.IdnMagazynu AS CHAR)) AS LkSearch, m.Opis AS FullName,
             m.IdnMagazynu
        FROM Magazyny m WHERE p_key REGEXP '^[0-9]{1,9}$' AND m.IdnMagazynu = p_key AND m.Status = 0
         AND (v_all_mags OR m.ugrpguid IN (SELECT g.grupaGUID FROM grupy_osob g WHERE g.osobaGUID = v_person));
    ELSE
      SELECT IF(m.symbol <> '', m.symbol, CAST(m.IdnMagazynu AS CHAR)) AS LkSearch, m.Opis AS FullName,
             m.IdnMagazynu
        FROM Magazyny m
       WHERE v_text <> '' AND m.Status = 0 AND (v_all_mags OR m.ugrpguid IN (SELECT g.grupaGUID FROM grupy_osob g WHERE g.osobaGUID = v_person))
         AND (CAST(m.IdnMagazynu AS CHAR) LIKE CONCAT(v_text, '%') OR m.symbol LIKE CONCAT(v_text, '%')
              OR m.Opis LIKE CONCAT(v_text, '%'))
       ORDER BY (CAST(m.IdnMagazynu AS CHAR) LIKE v_text OR m.symbol LIKE v_text) DESC, m.Opis, m.IdnMagazynu
       LIMIT 50;
    END IF;
  ELSEIF p_action = 'SEARCH_Kasy' THEN
    SET v_text = TRIM(IFNULL(p_text, ''));
    IF IFNULL(p_key, '') <> '' THEN
      SELECT IF(k.symbol NOT IN ('', '-'), k.symbol, CAST(k.idn AS CHAR)) AS LkSearch, k.nazwakasy AS FullName,
             k.idn AS Idn
        FROM kasy k WHERE p_key REGEXP '^[0-9]{1,9}$' AND k.idn = p_key AND k.nieaktywna = 0;
    ELSE
      SELECT IF(k.symbol NOT IN ('', '-'), k.symbol, CAST(k.idn AS CHAR)) AS LkSearch, k.nazwakasy AS FullName,
             k.idn AS Idn
        FROM kasy k
       WHERE v_text <> '' AND k.nieaktywna = 0
         AND (CAST(k.idn AS CHAR) LIKE CONCAT(v_text, '%') OR k.symbol LIKE CONCAT(v_text, '%')
              OR k.nazwakasy LIKE CONCAT(v_text, '%'))
       ORDER BY (CAST(k.idn AS CHAR) LIKE v_text OR k.symbol LIKE v_text) DESC, k.nazwakasy, k.idn
       LIMIT 50;
    END IF;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'erp_search_similar: nieznana operacja.';
  END IF;
END
