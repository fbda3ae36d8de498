CREATE OR REPLACE PROCEDURE fr_zelto_kontrah(IN p_action VARCHAR(60), IN p_guid VARCHAR(38), IN p_scenario VARCHAR(60),
                                             IN p_order VARCHAR(30), IN p_desc VARCHAR(5), IN p_a VARCHAR(255),
                                             IN p_b VARCHAR(255))
  READS SQL DATA SQL SECURITY DEFINER
  -- The print data of the counterparty register:
  --   'KONTAKTY_LISTA': the contacts list of the counterparties whose keys
  --     the session's tmp_Prn_Chk_GUID holds (each once, however often
  --     its key is there; none without such a table; deleted ones never):
  --     one row per contact (at most 15 a counterparty, persons' contacts
  --     after the firm's own, by priority and medium), a counterparty
  --     without contacts once with empty contact columns. The
  --     counterparty's GUID, symbol, nazwa, ulica, zipcode, nazwamiasta,
  --     nip; the contact's typ_medium, Medium ("Telefon", "Fax", "Komórka",
  --     "E-mail", "WWW"), adres, opis, osoba. Ordered by p_order, one of
  --     symbol, nazwa, nazwamiasta, zipcode, nip, idn (any other: symbol),
  --     descending when p_desc is '1'.
  -- Refused without a logged session. The tables are read through the
  -- logon schema's views.
BEGIN
  DECLARE v_order VARCHAR(30) DEFAULT IF(IFNULL(p_order, '') IN ('symbol', 'nazwa', 'nazwamiasta', 'zipcode', 'nip', 'idn'),
                                         p_order, 'symbol');
  DECLARE v_desc INT DEFAULT IFNULL(p_desc, '') = '1';
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF IFNULL(p_action, '') <> 'KONTAKTY_LISTA' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja danych wydruku kontrahentów.';
  END IF;
  DROP TEMPORARY TABLE IF EXISTS _kontrah_klucze;
  CREATE TEMPORARY TABLE _kontrah_klucze (GUID VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci PRIMARY KEY)
    ENGINE = MEMORY;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1146, 1054, 1142 BEGIN END;
    INSERT IGNORE INTO _kontrah_klucze (GUID)
      SELECT LEFT(CONVERT(c.GUID USING cp1250), 38) FROM tmp_Prn_Chk_GUID c WHERE c.GUID IS NOT NULL;
  END;
  -- A session's temporary table is read once a statement: a copy for the contacts.
  DROP TEMPORARY TABLE IF EXISTS _kontrah_klucze2;
  CREATE TEMPORARY TABLE _kontrah_klucze2 ENGINE = MEMORY AS SELECT GUID FROM _kontrah_klucze;
  SELECT K.GUID, K.symbol, K.nazwa, K.ulica, K.zipcode, K.nazwamiasta, K.nip,
         C.typ_medium,
         CASE C.typ_medium WHEN 0 THEN 'Telefon' WHEN 1 THEN 'Fax' WHEN 2 THEN 'Komórka' WHEN 3 THEN 'E-mail'
                           WHEN 4 THEN 'WWW' ELSE '' END AS Medium,
         IFNULL(C.adres, '') AS adres, IFNULL(C.opis, '') AS opis, IFNULL(C.osoba, '') AS osoba
    FROM @AUTH@.kontrah K
    LEFT JOIN (SELECT c.kontrGUID, c.typ_medium, c.adres, c.opis,
                      TRIM(CONCAT(IFNULL(o.Imie1, ''), ' ', IFNULL(o.Nazwisko, ''))) AS osoba,
                      ROW_NUMBER() OVER (PARTITION BY c.kontrGUID
                                         ORDER BY c.osobaGUID <> '', c.osobaGUID, c.priorytet DESC, c.typ_medium, c.idn) AS nr
                 FROM @AUTH@.kontakty c
                 LEFT JOIN @AUTH@.osoby o ON o.GUID = c.osobaGUID AND c.osobaGUID <> ''
                WHERE c.kontrGUID IN (SELECT k.GUID FROM _kontrah_klucze2 k) AND c.nieaktywny = 0) C
      ON C.kontrGUID = K.GUID AND C.nr <= 15
   WHERE K.GUID IN (SELECT k.GUID FROM _kontrah_klucze k) AND K.deleted = 0
   ORDER BY
     CASE WHEN v_desc = 0 THEN
       CASE v_order WHEN 'nazwa' THEN K.nazwa WHEN 'nazwamiasta' THEN K.nazwamiasta WHEN 'zipcode' THEN K.zipcode
                    WHEN 'nip' THEN K.nip WHEN 'idn' THEN LPAD(K.idn, 12, '0') ELSE K.symbol END END,
     CASE WHEN v_desc = 1 THEN
       CASE v_order WHEN 'nazwa' THEN K.nazwa WHEN 'nazwamiasta' THEN K.nazwamiasta WHEN 'zipcode' THEN K.zipcode
                    WHEN 'nip' THEN K.nip WHEN 'idn' THEN LPAD(K.idn, 12, '0') ELSE K.symbol END END DESC,
     K.GUID, C.nr;
  DROP TEMPORARY TABLE IF EXISTS _kontrah_klucze, _kontrah_klucze2;
END
