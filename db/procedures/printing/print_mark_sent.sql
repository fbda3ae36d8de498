CREATE OR REPLACE PROCEDURE print_mark_sent(IN p_guid VARCHAR(38), IN p_document INT, IN p_order INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- The status a document or an order takes once it was mailed or written
  -- to PDF: a document (p_document 1) still at status 0 becomes 1, an order
  -- (p_order 1) below 16 becomes 16. Written by the status routine, which
  -- checks the person's rights of a status change; a document or order
  -- already further on is never moved back (a closed document stays
  -- closed).
BEGIN
  IF IFNULL(p_document, 0) = 1 AND EXISTS (SELECT 1 FROM opng WHERE GUID = p_guid AND deleted = 0 AND status = 0) THEN
    CALL zelto_set_status('SET', 'opng', p_guid, 1, '', '', '');
  END IF;
  IF IFNULL(p_order, 0) = 1 AND EXISTS (SELECT 1 FROM zmng WHERE GUID = p_guid AND status < 16) THEN
    CALL zelto_set_status('SET', 'zmng', p_guid, 16, '', '', '');
  END IF;
END
