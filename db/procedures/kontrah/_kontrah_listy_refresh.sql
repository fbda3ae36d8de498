CREATE OR REPLACE PROCEDURE _kontrah_listy_refresh(p_guid VARCHAR(38), p_lista VARCHAR(20))
  MODIFIES SQL DATA
  -- Makes one list of the counterparty's kept row (kontrah_listy) again from
  -- its rows: 'branze' from kontrah_branze, 'konta' from rachbankowe,
  -- 'dokumenty' from the attachments of table "kontrah", 'kontakty' from the
  -- active e-mail contacts described as e-invoices. The lists are joined as
  -- the register joined them, whatever length of GROUP_CONCAT the writing
  -- session set. An empty list writes no new row.
BEGIN
  DECLARE v_len BIGINT UNSIGNED DEFAULT @@SESSION.group_concat_max_len;
  DECLARE v_text MEDIUMTEXT DEFAULT NULL;
  DECLARE v_count BIGINT DEFAULT 0;
  IF p_guid IS NOT NULL AND p_guid <> '' THEN
    SET SESSION group_concat_max_len = 1048576;
    IF p_lista = 'branze' THEN
      SET v_text = LEFT((SELECT GROUP_CONCAT(KB.treenode) FROM @AUTH@.kontrah_branze KB WHERE KB.kontrGUID = p_guid), 250);
    ELSEIF p_lista = 'konta' THEN
      SET v_text = LEFT((SELECT GROUP_CONCAT(rb.NrRachunku) FROM @AUTH@.rachbankowe rb WHERE rb.kontrGUID = p_guid), 250);
    ELSEIF p_lista = 'dokumenty' THEN
      SET v_count = (SELECT COUNT(*) FROM @AUTH@.dokumenty D WHERE D.Klucz = p_guid AND D.Tabela = 'kontrah');
    ELSEIF p_lista = 'kontakty' THEN
      SET v_text = (SELECT GROUP_CONCAT(KT.adres) FROM @AUTH@.kontakty KT WHERE KT.kontrGUID = p_guid
                       AND KT.typ_medium = 3 AND KT.nieaktywny = 0 AND KT.opis LIKE 'e%faktur%' AND KT.adres LIKE '%@%');
    END IF;
    SET SESSION group_concat_max_len = v_len;
    IF v_text IS NULL AND v_count = 0 THEN
      UPDATE @AUTH@.kontrah_listy
         SET branze = IF(p_lista = 'branze', NULL, branze), konta_bankowe = IF(p_lista = 'konta', NULL, konta_bankowe),
             ile_doc = IF(p_lista = 'dokumenty', 0, ile_doc), mail_efaktura = IF(p_lista = 'kontakty', NULL, mail_efaktura)
       WHERE KontrGUID = p_guid;
    ELSEIF p_lista = 'branze' THEN
      INSERT INTO @AUTH@.kontrah_listy (KontrGUID, branze) VALUES (p_guid, v_text) ON DUPLICATE KEY UPDATE branze = v_text;
    ELSEIF p_lista = 'konta' THEN
      INSERT INTO @AUTH@.kontrah_listy (KontrGUID, konta_bankowe) VALUES (p_guid, v_text)
        ON DUPLICATE KEY UPDATE konta_bankowe = v_text;
    ELSEIF p_lista = 'dokumenty' THEN
      INSERT INTO @AUTH@.kontrah_listy (KontrGUID, ile_doc) VALUES (p_guid, v_count) ON DUPLICATE KEY UPDATE ile_doc = v_count;
    ELSEIF p_lista = 'kontakty' THEN
      INSERT INTO @AUTH@.kontrah_listy (KontrGUID, mail_efaktura) VALUES (p_guid, v_text)
        ON DUPLICATE KEY UPDATE mail_efaktura = v_text;
    END IF;
  END IF;
END
