CREATE OR REPLACE PROCEDURE zelto_document_by_mail_tool(IN p_action VARCHAR(50), IN p_doc VARCHAR(38),
                                                        IN p_kind VARCHAR(50), IN p_3 VARCHAR(255),
                                                        IN p_4 VARCHAR(255), IN p_5 VARCHAR(255),
                                                        IN p_6 VARCHAR(255))
  READS SQL DATA SQL SECURITY INVOKER
  -- 'INFO' (p_doc the document's GUID): the subject and body of the mail
  -- that sends the document, and whether the user may edit them: one row
  -- m_temat, m_body, m_edit. The subject names the document's kind and
  -- number; a document that does not exist gives an empty subject and body
  -- (still editable), and so does one the register's group rule hides from
  -- the session's person. Other actions are refused.
BEGIN
  IF p_action = 'INFO' THEN
    SELECT IFNULL((SELECT TRIM(CONCAT(D.nazwa, ' ', IF(O.rodzaj IN (20, 21, 22), O.nrdokkas,
                                                      IF(O.rodzaj IN (36, 37), O.nrraportu, O.nrdokfin))))
                     FROM opng O LEFT JOIN operdoc D ON D.rodzaj = O.rodzaj
                    WHERE O.GUID = p_doc AND O.deleted = 0 AND _opng_sesja_widzi(O.ugrpGUID) <> 0 LIMIT 1), '') AS m_temat,
           IFNULL((SELECT CONCAT('W załączeniu przesyłamy dokument ', IF(O.rodzaj IN (20, 21, 22), O.nrdokkas,
                                 IF(O.rodzaj IN (36, 37), O.nrraportu, O.nrdokfin)), '.')
                     FROM opng O WHERE O.GUID = p_doc AND O.deleted = 0 AND _opng_sesja_widzi(O.ugrpGUID) <> 0
                    LIMIT 1), '') AS m_body,
           1 AS m_edit;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_document_by_mail_tool: nieznana operacja.';
  END IF;
END
