CREATE OR REPLACE PROCEDURE kontr_search(IN p_kind VARCHAR(50), IN p_text VARCHAR(1000), IN p_3 VARCHAR(255),
                                         IN p_4 VARCHAR(255))
  READS SQL DATA SQL SECURITY INVOKER
  -- The similar-counterparty search. p_text holds words separated by blanks;
  -- a counterparty is listed when every word occurs, without regard to case,
  -- in its symbol, name, city, street or NIP (a word of digits and dashes
  -- also as digits alone) or in one of its contact addresses. The
  -- words match as typed: "%", "_" and "\" are no wildcards. Up to 10 words
  -- are compared one by one; from the 10th on, the rest of the text is one
  -- phrase. Deleted counterparties are not listed; at most 500 rows come,
  -- by symbol. The row rights of the register hold: a person logged on in
  -- this connection's session who is no administrator sees only the
  -- counterparties of the user groups the person belongs to. p_kind, p_3
  -- and p_4 are not used.
  -- Columns: GUID, symbol, nazwa, nip, Ulica, NazwaMiasta, Kontakty, status,
  -- symbPlatnika, IsPlatnik, Blokujsprzedaz.
BEGIN
  DECLARE v_rest VARCHAR(1000) DEFAULT TRIM(REPLACE(REPLACE(REPLACE(IFNULL(p_text, ''), '\t', ' '), '\r', ' '), '\n', ' '));
  DECLARE v_word VARCHAR(1000);
  DECLARE v_pat VARCHAR(1000);
  DECLARE v_dig VARCHAR(1000);
  DECLARE v_count INT DEFAULT 0;
  DECLARE v_pos INT;
  DECLARE v_len BIGINT UNSIGNED DEFAULT @@SESSION.group_concat_max_len;
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_all INT DEFAULT v_person IS NULL OR EXISTS (SELECT 1 FROM osoby WHERE GUID = v_person AND Administrator <> 0);
  DECLARE v_w1 VARCHAR(1000) DEFAULT NULL;
  DECLARE v_d1 VARCHAR(1000) DEFAULT NULL;
  DECLARE v_w2 VARCHAR(1000) DEFAULT NULL;
  DECLARE v_d2 VARCHAR(1000) DEFAULT NULL;
  DECLARE v_w3 VARCHAR(1000) DEFAULT NULL;
  DECLARE v_d3 VARCHAR(1000) DEFAULT NULL;
  DECLARE v_w4 VARCHAR(1000) DEFAULT NULL;
  DECLARE v_d4 VARCHAR(1000) DEFAULT NULL;
  DECLARE v_w5 VARCHAR(1000) DEFAULT NULL;
  DECLARE v_d5 VARCHAR(1000) DEFAULT NULL;
  DECLARE v_w6 VARCHAR(1000) DEFAULT NULL;
  DECLARE v_d6 VARCHAR(1000) DEFAULT NULL;
  DECLARE v_w7 VARCHAR(1000) DEFAULT NULL;
  DECLARE v_d7 VARCHAR(1000) DEFAULT NULL;
  DECLARE v_w8 VARCHAR(1000) DEFAULT NULL;
  DECLARE v_d8 VARCHAR(1000) DEFAULT NULL;
  DECLARE v_w9 VARCHAR(1000) DEFAULT NULL;
  DECLARE v_d9 VARCHAR(1000) DEFAULT NULL;
  DECLARE v_w10 VARCHAR(1000) DEFAULT NULL;
  DECLARE v_d10 VARCHAR(1000) DEFAULT NULL;
  WHILE v_rest <> '' DO
    SET v_count = v_count + 1;
    SET v_pos = LOCATE(' ', v_rest);
    IF v_pos = 0 OR v_count = 10 THEN
      SET v_word = v_rest, v_rest = '';
    ELSE
      SET v_word = LEFT(v_rest, v_pos - 1), v_rest = TRIM(SUBSTRING(v_rest, v_pos + 1));
    END IF;
    SET v_pat = CONCAT('%', REPLACE(REPLACE(REPLACE(v_word, '\\', '\\\\'), '%', '\\%'), '_', '\\_'), '%');
    SET v_dig = REPLACE(v_word, '-', '');
    SET v_dig = IF(v_dig REGEXP '^[0-9]+$', CONCAT('%', v_dig, '%'), NULL);
  IF v_count = 1 THEN SET v_w1 = v_pat, v_d1 = v_dig; END IF;
  IF v_count = 2 THEN SET v_w2 = v_pat, v_d2 = v_dig; END IF;
  IF v_count = 3 THEN SET v_w3 = v_pat, v_d3 = v_dig; END IF;
  IF v_count = 4 THEN SET v_w4 = v_pat, v_d4 = v_dig; END IF;
  IF v_count = 5 THEN SET v_w5 = v_pat, v_d5 = v_dig; END IF;
  IF v_count = 6 THEN SET v_w6 = v_pat, v_d6 = v_dig; END IF;
  IF v_count = 7 THEN SET v_w7 = v_pat, v_d7 = v_dig; END IF;
  IF v_count = 8 THEN SET v_w8 = v_pat, v_d8 = v_dig; END IF;
  IF v_count = 9 THEN SET v_w9 = v_pat, v_d9 = v_dig; END IF;
  IF v_count = 10 THEN SET v_w10 = v_pat, v_d10 = v_dig; END IF;
  END WHILE;
  -- The contacts column lists every address whatever length of GROUP_CONCAT
  -- the session set.
  SET SESSION group_concat_max_len = 1048576;
  -- The search rows (kontrah_szukaj) are read in the order of symbols and
  -- the reading stops at the 500th match; the counterparties' columns are
  -- read for those rows only.
  SELECT K.GUID, K.symbol, K.nazwa, K.nip, K.ulica AS Ulica, K.NazwaMiasta,
         (SELECT GROUP_CONCAT(C.adres ORDER BY C.typ_medium, C.priorytet DESC SEPARATOR '; ')
            FROM kontakty C WHERE C.kontrGUID = K.GUID AND C.nieaktywny = 0 AND C.adres <> '') AS Kontakty,
         K.status, P.symbol AS symbPlatnika, K.platnik AS IsPlatnik, K.Blokujsprzedaz
    FROM (SELECT S.GUID, S.symbol FROM kontrah_szukaj S
           WHERE S.deleted = 0
             AND (v_all OR S.ugrpGUID IN (SELECT grp.grupaGUID FROM grupy_osob grp WHERE grp.osobaGUID = v_person))
           AND (v_w1 IS NULL OR S.tekst LIKE v_w1 OR (v_d1 IS NOT NULL AND S.tekst LIKE v_d1))
           AND (v_w2 IS NULL OR S.tekst LIKE v_w2 OR (v_d2 IS NOT NULL AND S.tekst LIKE v_d2))
           AND (v_w3 IS NULL OR S.tekst LIKE v_w3 OR (v_d3 IS NOT NULL AND S.tekst LIKE v_d3))
           AND (v_w4 IS NULL OR S.tekst LIKE v_w4 OR (v_d4 IS NOT NULL AND S.tekst LIKE v_d4))
           AND (v_w5 IS NULL OR S.tekst LIKE v_w5 OR (v_d5 IS NOT NULL AND S.tekst LIKE v_d5))
           AND (v_w6 IS NULL OR S.tekst LIKE v_w6 OR (v_d6 IS NOT NULL AND S.tekst LIKE v_d6))
           AND (v_w7 IS NULL OR S.tekst LIKE v_w7 OR (v_d7 IS NOT NULL AND S.tekst LIKE v_d7))
           AND (v_w8 IS NULL OR S.tekst LIKE v_w8 OR (v_d8 IS NOT NULL AND S.tekst LIKE v_d8))
           AND (v_w9 IS NULL OR S.tekst LIKE v_w9 OR (v_d9 IS NOT NULL AND S.tekst LIKE v_d9))
           AND (v_w10 IS NULL OR S.tekst LIKE v_w10 OR (v_d10 IS NOT NULL AND S.tekst LIKE v_d10))
           ORDER BY S.symbol
           LIMIT 500) X
    JOIN kontrah K ON K.GUID = X.GUID
    LEFT JOIN kontrah P ON P.GUID = K.PlatnikGUID AND K.PlatnikGUID <> ''
   ORDER BY X.symbol;
  SET SESSION group_concat_max_len = v_len;
END
