CREATE OR REPLACE PROCEDURE _kontrah_listy_refresh(p_guid VARCHAR(38), p_lista VARCHAR(20))
  MODIFIES SQL DATA
  -- Makes one list of the counterparty's kept row (kontrah_listy) again from
  -- its rows: 'branze' from kontrah_branze, 'konta' from rachbankowe,
  -- 'dokumenty' from the attachments of table "kontrah", 'kontakty' from the
  -- active e-mail contacts described as e-invoices. The lists are joined as
  -- the register joined them, in the order of the rows' numbers, whatever
  -- length of GROUP_CONCAT the writing session set, and keep the highest
  -- number they were made from (a row numbered above it joins the end of
  -- the list without this call). An empty list writes no new row.
BEGIN
  DECLARE v_len BIGINT UNSIGNED DEFAULT @@SESSION.group_concat_max_len;
  DECLARE v_text MEDIUMTEXT DEFAULT NULL;
  DECLARE v_count BIGINT DEFAULT 0;
  DECLARE v_held BIGINT DEFAULT 0;
  DECLARE v_last BIGINT DEFAULT 0;
  IF p_guid IS NOT NULL AND p_guid <> '' THEN
    SET SESSION group_concat_max_len = 1048576;
    -- The kept row is locked first and the rows are read as committed last
    -- (a locking read), so a writer beside this one that changed the list
    -- meanwhile is waited for and counted, never overwritten.
    SELECT COUNT(*) INTO v_held FROM @AUTH@.kontrah_listy KL WHERE KL.KontrGUID = p_guid FOR UPDATE;
    IF p_lista = 'branze' THEN
      SELECT LEFT(GROUP_CONCAT(KB.treenode ORDER BY KB.idn), 250), IFNULL(MAX(KB.idn), 0) INTO v_text, v_last FROM @AUTH@.kontrah_branze KB
       WHERE KB.kontrGUID = p_guid LOCK IN SHARE MODE;
    ELSEIF p_lista = 'konta' THEN
      SELECT LEFT(GROUP_CONCAT(rb.NrRachunku ORDER BY rb.idn), 250), IFNULL(MAX(rb.idn), 0) INTO v_text, v_last FROM @AUTH@.rachbankowe rb
       WHERE rb.kontrGUID = p_guid LOCK IN SHARE MODE;
    ELSEIF p_lista = 'dokumenty' THEN
      SELECT COUNT(*) INTO v_count FROM @AUTH@.dokumenty D WHERE D.Klucz = p_guid AND D.Tabela = 'kontrah' LOCK IN SHARE MODE;
    ELSEIF p_lista = 'kontakty' THEN
      SELECT GROUP_CONCAT(KT.adres ORDER BY KT.idn), IFNULL(MAX(KT.idn), 0) INTO v_text, v_last FROM @AUTH@.kontakty KT WHERE KT.kontrGUID = p_guid
         AND KT.typ_medium = 3 AND KT.nieaktywny = 0 AND KT.opis LIKE 'e%faktur%' AND KT.adres LIKE '%@%' LOCK IN SHARE MODE;
    END IF;
    SET SESSION group_concat_max_len = v_len;
    IF v_text IS NULL AND v_count = 0 THEN
      UPDATE @AUTH@.kontrah_listy
         SET branze = IF(p_lista = 'branze', NULL, branze), konta_bankowe = IF(p_lista = 'konta', NULL, konta_bankowe),
             ile_doc = IF(p_lista = 'dokumenty', 0, ile_doc), mail_efaktura = IF(p_lista = 'kontakty', NULL, mail_efaktura),
             branze_idn = IF(p_lista = 'branze', 0, branze_idn), konta_idn = IF(p_lista = 'konta', 0, konta_idn),
             kontakty_idn = IF(p_lista = 'kontakty', 0, kontakty_idn)
       WHERE KontrGUID = p_guid;
    ELSEIF p_lista = 'branze' THEN
      INSERT INTO @AUTH@.kontrah_listy (KontrGUID, branze, branze_idn) VALUES (p_guid, v_text, v_last)
        ON DUPLICATE KEY UPDATE branze = v_text, branze_idn = v_last;
    ELSEIF p_lista = 'konta' THEN
      INSERT INTO @AUTH@.kontrah_listy (KontrGUID, konta_bankowe, konta_idn) VALUES (p_guid, v_text, v_last)
        ON DUPLICATE KEY UPDATE konta_bankowe = v_text, konta_idn = v_last;
    ELSEIF p_lista = 'dokumenty' THEN
      INSERT INTO @AUTH@.kontrah_listy (KontrGUID, ile_doc) VALUES (p_guid, v_count) ON DUPLICATE KEY UPDATE ile_doc = v_count;
    ELSEIF p_lista = 'kontakty' THEN
      INSERT INTO @AUTH@.kontrah_listy (KontrGUID, mail_efaktura, kontakty_idn) VALUES (p_guid, v_text, v_last)
        ON DUPLICATE KEY UPDATE mail_efaktura = v_text, kontakty_idn = v_last;
    END IF;
  END IF;
END
