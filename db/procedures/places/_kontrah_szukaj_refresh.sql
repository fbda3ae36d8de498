CREATE OR REPLACE PROCEDURE _kontrah_szukaj_refresh(IN p_guid VARCHAR(38))
  MODIFIES SQL DATA
  -- Makes the search row of the counterparty again from kontrah and its
  -- contacts (the whole list of addresses, whatever length of GROUP_CONCAT
  -- the writing session set); removes it when the counterparty is gone, and
  -- then marks the key when contacts with an address are left.
BEGIN
  DECLARE v_len BIGINT UNSIGNED DEFAULT @@SESSION.group_concat_max_len;
  IF p_guid IS NOT NULL AND p_guid <> '' THEN
    IF EXISTS (SELECT 1 FROM @AUTH@.kontrah WHERE GUID = p_guid) THEN
      SET SESSION group_concat_max_len = 1048576;
      INSERT INTO @AUTH@.kontrah_szukaj (GUID, symbol, deleted, ugrpGUID, tekst)
      SELECT K.GUID, K.symbol, K.deleted, K.ugrpGUID,
             CONCAT_WS(' ', K.symbol, K.nazwa, K.NazwaMiasta, K.ulica, K.nip, REPLACE(REPLACE(K.nip, '-', ''), ' ', ''),
                       (SELECT GROUP_CONCAT(C.adres SEPARATOR ' ') FROM @AUTH@.kontakty C
                         WHERE C.kontrGUID = K.GUID AND C.adres <> ''))
        FROM @AUTH@.kontrah K WHERE K.GUID = p_guid
      ON DUPLICATE KEY UPDATE symbol = VALUES(symbol), deleted = VALUES(deleted), ugrpGUID = VALUES(ugrpGUID),
                              tekst = VALUES(tekst);
      SET SESSION group_concat_max_len = v_len;
    ELSE
      DELETE FROM @AUTH@.kontrah_szukaj WHERE GUID = p_guid;
      -- Contacts left without their counterparty are marked, so that a
      -- counterparty inserted with this key later reads them (and only then).
      IF EXISTS (SELECT 1 FROM @AUTH@.kontakty C WHERE C.kontrGUID = p_guid AND C.adres <> '') THEN
        INSERT IGNORE INTO @AUTH@.kontrah_szukaj_kontakty (GUID) VALUES (p_guid);
      ELSE
        DELETE FROM @AUTH@.kontrah_szukaj_kontakty WHERE GUID = p_guid;
      END IF;
    END IF;
  END IF;
END
