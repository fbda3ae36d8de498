CREATE OR REPLACE PROCEDURE PIM_Tools(IN p_action VARCHAR(60), IN p_arg1 TEXT, IN p_arg2 TEXT, IN p_arg3 TEXT,
                                      IN p_arg4 TEXT, IN p_arg5 TEXT, IN p_arg6 TEXT, IN p_arg7 TEXT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- Tools of the contact media (kontakty):
  --   'PRZEPNIJ_SLUZBOWE_DO_INNEGO_KONTRAHENTA' (arg2 counterparty GUID,
  --       arg3 person GUID) moves the person's business contacts (rows of
  --       the person at a counterparty: osobaGUID the person, kontrGUID not
  --       empty) to the counterparty; the person's private contacts stay.
  --       Only in a logged session of the program; an unknown person or
  --       counterparty is refused and nothing moves.
  --   'SEARCH_OSOBY_LIKE' (arg1 the typed text) lists the persons and
  --       groups whose surname, names, login or counterparty hold every word
  --       of the text (at most five words, each taken literally, compared as
  --       the Polish collation does): OsobaGUID, ImionaNazwisko and
  --       AdrSearch (counterparty, position, department; never a home
  --       address), at most 200 rows by name. Deleted rows are left out,
  --       and persons invisible in HR unless the session's person has the
  --       right to see them. A text without a word lists nothing.
  --   'SEARCH_KONTRAH_LIKE' (arg1 the typed text) lists the counterparties
  --       the register's similar search offers: every word of the text (up
  --       to three; the rest is one phrase) occurs, without regard to case
  --       and with no wildcards, in the symbol, name, city, street or NIP;
  --       not deleted, within the register's row rights; at most 100 rows
  --       by symbol. Columns: KontrGUID, Kontrahent (symbol and name),
  --       AdrSearch (street, postal code and city).
  -- Any other action is refused.
BEGIN
  DECLARE v_kontr VARCHAR(38) DEFAULT LEFT(TRIM(IFNULL(p_arg2, '')), 38);
  DECLARE v_osoba VARCHAR(38) DEFAULT LEFT(TRIM(IFNULL(p_arg3, '')), 38);
  DECLARE v_text VARCHAR(200) DEFAULT
    TRIM(REGEXP_REPLACE(LEFT(IFNULL(p_arg1, ''), 200), '[[:space:]]+', ' '));
  DECLARE v_words INT DEFAULT 0;
  DECLARE v_w1, v_w2, v_w3, v_w4, v_w5 VARCHAR(200) DEFAULT '';
  DECLARE v_invisible INT DEFAULT 0;
  DECLARE v_krest VARCHAR(1000);
  DECLARE v_kpos, v_kcount INT DEFAULT 0;
  DECLARE v_kword VARCHAR(1000);
  DECLARE v_k1, v_k2, v_k3 VARCHAR(1000) DEFAULT NULL;
  DECLARE v_person VARCHAR(38);
  DECLARE v_all INT DEFAULT 1;
  IF p_action = 'SEARCH_OSOBY_LIKE' THEN
    SET v_words = IF(v_text = '', 0, CHAR_LENGTH(v_text) - CHAR_LENGTH(REPLACE(v_text, ' ', '')) + 1);
    SET v_w1 = SUBSTRING_INDEX(v_text, ' ', 1);
    SET v_w2 = IF(v_words >= 2, SUBSTRING_INDEX(SUBSTRING_INDEX(v_text, ' ', 2), ' ', -1), '');
    SET v_w3 = IF(v_words >= 3, SUBSTRING_INDEX(SUBSTRING_INDEX(v_text, ' ', 3), ' ', -1), '');
    SET v_w4 = IF(v_words >= 4, SUBSTRING_INDEX(SUBSTRING_INDEX(v_text, ' ', 4), ' ', -1), '');
    SET v_w5 = IF(v_words >= 5, SUBSTRING_INDEX(SUBSTRING_INDEX(v_text, ' ', 5), ' ', -1), '');
    SET v_invisible = IF(_sys_right_level('Możliwość oglądania "niewidocznych" osób w HR') > 0, 1, 0);
    SELECT O.GUID AS OsobaGUID,
           TRIM(IF(O.Rodzaj = 0, O.Nazwisko, CONCAT(O.Imiona, ' ', O.Nazwisko))) AS ImionaNazwisko,
           CONCAT_WS(', ', NULLIF(K.Nazwa, ''), NULLIF(O.Stanowisko, ''), NULLIF(O.Nazwa_Dzialu, '')) AS AdrSearch
      FROM osoby O LEFT JOIN kontrah K ON K.GUID = O.kontrGUID AND O.kontrGUID <> ''
     WHERE v_words > 0 AND O.deleted = 0 AND (v_invisible = 1 OR O.niewidoczna_w_HR = 0)
       AND LOCATE(v_w1, CONCAT_WS(' ', O.Nazwisko, O.Imiona, O.idnuser, K.Nazwa)) > 0
       AND (v_w2 = '' OR LOCATE(v_w2, CONCAT_WS(' ', O.Nazwisko, O.Imiona, O.idnuser, K.Nazwa)) > 0)
       AND (v_w3 = '' OR LOCATE(v_w3, CONCAT_WS(' ', O.Nazwisko, O.Imiona, O.idnuser, K.Nazwa)) > 0)
       AND (v_w4 = '' OR LOCATE(v_w4, CONCAT_WS(' ', O.Nazwisko, O.Imiona, O.idnuser, K.Nazwa)) > 0)
       AND (v_w5 = '' OR LOCATE(v_w5, CONCAT_WS(' ', O.Nazwisko, O.Imiona, O.idnuser, K.Nazwa)) > 0)
     ORDER BY O.Nazwisko, O.Imiona, O.GUID
     LIMIT 200;
  ELSEIF p_action = 'SEARCH_KONTRAH_LIKE' THEN
    SET v_krest = TRIM(REPLACE(REPLACE(REPLACE(LEFT(IFNULL(p_arg1, ''), 1000), '\t', ' '), '\r', ' '), '\n', ' '));
    WHILE v_krest <> '' AND v_kcount < 3 DO
      SET v_kcount = v_kcount + 1;
      SET v_kpos = LOCATE(' ', v_krest);
      IF v_kpos = 0 OR v_kcount = 3 THEN
        SET v_kword = v_krest, v_krest = '';
      ELSE
        SET v_kword = LEFT(v_krest, v_kpos - 1), v_krest = TRIM(SUBSTRING(v_krest, v_kpos + 1));
      END IF;
      SET v_kword = CONCAT('%', REPLACE(REPLACE(REPLACE(v_kword, '\\', '\\\\'), '%', '\\%'), '_', '\\_'), '%');
      IF v_kcount = 1 THEN SET v_k1 = v_kword; END IF;
      IF v_kcount = 2 THEN SET v_k2 = v_kword; END IF;
      IF v_kcount = 3 THEN SET v_k3 = v_kword; END IF;
    END WHILE;
    SET v_person = _sys_session_person();
    SET v_all = v_person IS NULL OR EXISTS (SELECT 1 FROM osoby WHERE GUID = v_person AND Administrator <> 0);
    SELECT K.GUID AS KontrGUID, CONCAT(K.symbol, ' - ', K.nazwa) AS Kontrahent,
           CONCAT_WS(', ', NULLIF(K.ulica, ''), NULLIF(TRIM(CONCAT(K.zipcode, ' ', K.NazwaMiasta)), '')) AS AdrSearch
      FROM (SELECT S.GUID, S.symbol FROM kontrah_szukaj S
             WHERE S.deleted = 0 AND v_k1 IS NOT NULL
               AND (v_all OR S.ugrpGUID IN (SELECT grp.grupaGUID FROM grupy_osob grp WHERE grp.osobaGUID = v_person))
               AND S.tekst LIKE v_k1 AND (v_k2 IS NULL OR S.tekst LIKE v_k2) AND (v_k3 IS NULL OR S.tekst LIKE v_k3)
             ORDER BY S.symbol LIMIT 100) X
      JOIN kontrah K ON K.GUID = X.GUID
     ORDER BY X.symbol;
  ELSEIF p_action = 'PRZEPNIJ_SLUZBOWE_DO_INNEGO_KONTRAHENTA' THEN
    IF _sys_session_person() IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
    END IF;
    IF v_osoba = '' OR NOT EXISTS (SELECT 1 FROM osoby WHERE GUID = v_osoba) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiej osoby.';
    END IF;
    IF v_kontr = '' OR NOT EXISTS (SELECT 1 FROM kontrah WHERE GUID = v_kontr) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego kontrahenta.';
    END IF;
    UPDATE kontakty SET kontrGUID = v_kontr
     WHERE osobaGUID = v_osoba AND kontrGUID <> '' AND kontrGUID <> v_kontr;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'PIM_Tools: nieznana operacja.';
  END IF;
END
