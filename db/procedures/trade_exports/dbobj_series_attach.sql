CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW dbobj_series_attach AS
  -- The files of the series rows the session's person of this connection
  -- made: the program reads, stores and replaces them here, and a row it
  -- writes must belong to such a series row (the check option); another
  -- person's files, and any without a logged session, are neither seen nor
  -- touched. The rows are the logon schema's table, where no temporary
  -- table of a session stands in.
  SELECT a.idn, a.idnNg, a.FileName, a.Size, a.DateFile, a.Status, a.Descr, a.Content
    FROM @AUTH@.dbobj_series_attach a
   WHERE a.idnNg IN (SELECT s.idn FROM @AUTH@.dbobj_series s WHERE s.UserGUID = _sys_session_person())
  WITH CASCADED CHECK OPTION
