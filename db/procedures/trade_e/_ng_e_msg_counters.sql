CREATE OR REPLACE PROCEDURE _ng_e_msg_counters()
  READS SQL DATA SQL SECURITY DEFINER
  -- One row with the message rows waiting for this connection's logon
  -- session: CC all of them, CC_OP those about documents (opng), CC_ZM those
  -- about orders (zmng). The trade module's counters read it on every poll
  -- of the edit copy's editor; nothing is taken away (reading the messages
  -- does that). Without a logged session every count is 0. Tables are
  -- reached through the logon schema, so no temporary table stands in.
BEGIN
  DECLARE v_session BIGINT DEFAULT _ng_e_session();
  SELECT CAST(COUNT(*) AS SIGNED) AS CC,
         CAST(IFNULL(SUM(EXISTS (SELECT 1 FROM @AUTH@.opng o WHERE o.GUID = m.GUID)), 0) AS SIGNED) AS CC_OP,
         CAST(IFNULL(SUM(EXISTS (SELECT 1 FROM @AUTH@.zmng z WHERE z.GUID = m.GUID)), 0) AS SIGNED) AS CC_ZM
    FROM @AUTH@._ng_e_msg m
   WHERE v_session IS NOT NULL AND m.session_idn = v_session;
END
